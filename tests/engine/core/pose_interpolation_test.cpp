// Drawing between steps: a root that moved is drawn along its last step and put back exactly
// where the step left it; a root that did not move, a new one, a jump and a pose set since
// the step are drawn as they are.
#include "tests/support/test_world.h"

#include "engine/core/pose_interpolation.h"
#include "engine/math/vector_math.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

TEST(PoseInterpolation, DrawsAlongTheLastStepAndPutsEverythingBack) {
    testing::TestWorld world;
    GameObject& walker = world.Create("Walker");
    GameObject& still = world.Create("Still");
    GameObject& jumper = world.Create("Jumper");
    GameObject& child = world.Create("Child");
    child.transform().SetParent(&walker.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    still.transform().SetPosition({5, 0, 5});
    PoseInterpolation poses;
    poses.Record(world.runtime().scenes());
    walker.transform().SetPositionAndRotation({1, 0, 0}, AngleAxis(90, Dir3::up));
    jumper.transform().SetPosition({10, 0, 0});
    poses.Record(world.runtime().scenes());
    EXPECT_EQ(poses.size(), 3u) << "roots only";
    const Quat turned = walker.transform().localRotation();

    poses.Apply(0.25f);
    EXPECT_NEAR(walker.transform().position().x, 0.25f, 1e-6f);
    EXPECT_NEAR(Angle(walker.transform().rotation(), AngleAxis(22.5f, Dir3::up)), 0, 0.01f);
    EXPECT_NEAR(child.transform().position().x, 0.25f, 1e-6f) << "children go with their root";
    EXPECT_EQ(still.transform().position(), Vec3(5, 0, 5));
    EXPECT_EQ(jumper.transform().position(), Vec3(10, 0, 0)) << "a jump is drawn where it landed";
    poses.Restore();
    EXPECT_EQ(walker.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(walker.transform().localRotation(), turned) << "bit for bit";

    // Made after the last step: nothing to draw along.
    GameObject& late = world.Create("Late");
    late.transform().SetPosition({2, 0, 2});
    poses.Apply(0.5f);
    EXPECT_EQ(late.transform().position(), Vec3(2, 0, 2));
    poses.Restore();
    // A pose set since the step stands.
    walker.transform().SetPosition({3, 0, 0});
    poses.Apply(0.5f);
    EXPECT_EQ(walker.transform().position(), Vec3(3, 0, 0));
    poses.Restore();
    // Destroyed roots are forgotten at the next step.
    Destroy(&walker);
    world.Step();
    poses.Record(world.runtime().scenes());
    poses.Apply(0.5f);
    poses.Restore();
    EXPECT_EQ(poses.size(), 3u);
}

}  // namespace
}  // namespace rezo

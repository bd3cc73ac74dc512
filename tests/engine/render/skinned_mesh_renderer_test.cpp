#include "engine/render/skinned_mesh_renderer.h"

#include "tests/support/test_world.h"

#include "engine/math/vector_math.h"
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// A two-part character: a unit box on the root bone and one on an arm bone 2 units to the right;
// the character stands at (10, 0, 0), scaled by 2.
class BakeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& o = world.Create("Character");
        o.transform().SetPosition({10, 0, 0});
        o.transform().SetLocalScale(Vec3(2));
        arm = &GameObject::CreateChild("Arm", o.transform()).transform();
        arm->SetLocalPosition({1, 0, 0});
        skin = &o.AddComponent<SkinnedMeshRenderer>();
        auto box = std::make_shared<Mesh>(Primitives::Box());
        skin->AddPart(o.transform(), box);
        skin->AddPart(*arm, box);
    }
    testing::TestWorld world;
    Transform* arm = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(BakeFixture, BakedPoseIsInTheRenderersSpaceWithOrWithoutItsScale) {
    Mesh scaled, unscaled;
    skin->BakeMesh(scaled, true);
    skin->BakeMesh(unscaled, false);
    EXPECT_EQ(scaled.vertices.size(), 48u);
    // Without the scale: the arm's box spans local x 0.5..1.5; with it, twice that.
    EXPECT_NEAR(unscaled.bounds().max().x, 1.5f, 1e-5f);
    EXPECT_NEAR(scaled.bounds().max().x, 3.0f, 1e-5f);
    EXPECT_NEAR(scaled.bounds().min().x, -1.0f, 1e-5f);
    // The bake follows the bones: raise the arm and bake again.
    arm->SetLocalRotation(AngleAxis(90, Dir3::forward));
    arm->SetLocalPosition({0, 1, 0});
    skin->BakeMesh(unscaled, false);
    EXPECT_NEAR(unscaled.bounds().max().y, 1.5f, 1e-5f);
    EXPECT_NEAR(unscaled.bounds().max().x, 0.5f, 1e-5f);
    // World bounds cover both parts where they stand.
    EXPECT_NEAR(skin->bounds().center.x, 10.0f, 1e-4f);
}

TEST_F(BakeFixture, AMissingBoneDropsItsPart) {
    Destroy(&arm->gameObject());
    world.Step();
    Mesh baked;
    skin->BakeMesh(baked, true);
    EXPECT_EQ(baked.vertices.size(), 24u);
}

}  // namespace
}  // namespace rezo

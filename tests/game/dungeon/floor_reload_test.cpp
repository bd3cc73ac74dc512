// The R key on a floor: the scene is loaded again and its new generator builds a new floor from
// zero counters, while the run state carries over.
#include "tests/support/floor_scene.h"

#include "engine/input/key.h"

#include "game/core/singleton.h"
#include "game/scenes/floor_scenes.h"

#include <gtest/gtest.h>

namespace rezo::testing {
namespace {

TEST(FloorReload, RKeyLoadsTheFloorAgainFromZeroCountersKeepingTheRunState) {
    FloorScene floor(kRezoFloorSceneName, 5);
    ASSERT_TRUE(floor.Build());
    Ref<DungeonGenerator> old = floor.generator();
    ASSERT_GT(old->dungeonIterations, 0);
    ASSERT_EQ(old->nRooms, 0);
    Singleton::Instance().SetExtraDamage(0.25f);
    Singleton::Instance().SetRewardAdUsed(true);

    floor.Step([](InputState& in) { in.SetKey(Key::R, true); });
    EXPECT_FALSE(old) << "the floor's scene was loaded again at the end of the frame";
    EXPECT_EQ(floor.reloads(), 1);
    EXPECT_EQ(floor.world().scene().name(), kRezoFloorSceneName);
    DungeonGenerator* fresh = floor.generator();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->finished);
    EXPECT_EQ(fresh->dungeonIterations, 0);
    EXPECT_TRUE(fresh->modulesInDungeon.empty());
    const int designerRooms = fresh->nRooms;
    EXPECT_GT(designerRooms, 0);

    // The first frame of the new scene places the starting room and takes one step.
    floor.Step([](InputState& in) { in.SetKey(Key::R, false); });
    EXPECT_EQ(fresh->dungeonIterations, 1);
    EXPECT_LE(fresh->nCollisions, 1);
    EXPECT_LE(fresh->modulesInDungeon.size(), 2u);
    EXPECT_GE(fresh->nRooms, designerRooms - 1);
    EXPECT_FLOAT_EQ(Singleton::Instance().ExtraDamage(), 0.25f);
    EXPECT_TRUE(Singleton::Instance().RewardAdUsed());

    ASSERT_TRUE(floor.Build());
    EXPECT_EQ(floor.generator(), fresh) << "the key was held, not pressed again";
    EXPECT_EQ(floor.reloads(), 1);
}

// A key-down while the floor is still being assembled reloads it just the same.
TEST(FloorReload, RKeyDuringAssemblyStartsOver) {
    FloorScene floor(kRezoFloorSceneName, 2);
    floor.Step();
    floor.Step();
    Ref<DungeonGenerator> old = floor.generator();
    ASSERT_FALSE(old->finished);
    floor.Step([](InputState& in) { in.SetKey(Key::R, true); });
    EXPECT_FALSE(old);
    floor.Step([](InputState& in) { in.SetKey(Key::R, false); });
    EXPECT_EQ(floor.generator()->dungeonIterations, 1);
    EXPECT_TRUE(floor.Build());
}

}  // namespace
}  // namespace rezo::testing

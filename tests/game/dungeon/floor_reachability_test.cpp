// The game's floor scenes as built: once the navigation mesh is baked, every room of the floor
// and the end room's trigger can be walked to from the centre of the starting room.
#include "tests/support/floor_scene.h"

#include "game/scenes/floor_scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo::testing {
namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

class FloorReachability : public ::testing::TestWithParam<const char*> {};

// What stands in the floor (a wall piece or door across a doorway, a gap between module floors,
// a prop) must leave a way from the starting room to every room the joints link to it.
TEST_P(FloorReachability, RoomsLinkedToTheStartRoomAreWalkable) {
    size_t linked = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FloorScene floor(GetParam(), seed);
        ASSERT_TRUE(floor.Build());
        for (Module* room : floor.Rooms()) linked += floor.LinkedToStart(*room);
        const std::vector<std::string> cut = floor.Unreachable(true);
        EXPECT_TRUE(cut.empty()) << "no path to " << Joined(cut);
    }
    EXPECT_GT(linked, 12u) << "more is linked than the starting rooms";
}

// A hall left with a free exit is removed at the end, walling up the room exits that led into it:
// the floors' module sets must never leave rooms cut off from the start that way.
TEST_P(FloorReachability, EveryRoomAndTheEndTriggerFromTheStartRoom) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FloorScene floor(GetParam(), seed);
        ASSERT_TRUE(floor.Build());
        const std::vector<std::string> cut = floor.Unreachable();
        EXPECT_TRUE(cut.empty()) << "no path to " << Joined(cut);
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorReachability,
                         ::testing::Values(kRezoFloorSceneName, kRezo2FloorSceneName, kRezo3FloorSceneName,
                                           kTutorialSceneName),
                         FloorSceneTestName);

}  // namespace
}  // namespace rezo::testing

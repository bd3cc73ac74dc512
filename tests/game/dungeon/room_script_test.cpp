/*
 * Builds small rooms and halls by hand and checks how they find their exits, fill their wall slots
 * and react to being discovered. Children are attached before the module component, and one world
 * step runs before the module is queried. The wall test then deactivates an exit, evaluates the
 * connections and generates walls from the result. Child order matters: exits are read from the
 * leading children, and a pre-boss room reveals its last child.
 */
#include "game/dungeon/room_script.h"

#include "tests/game/dungeon/dungeon_fixture.h"

#include <gtest/gtest.h>

namespace rezo::testing {
namespace {

// Searching backwards from position 0 can match only at the start, so this is a prefix test, and
// each match adds 1.
int CountChildrenNamed(const GameObject& o, const std::string& prefix) {
    int n = 0;
    for (Transform* c : o.transform().children()) n += c->gameObject().name().rfind(prefix, 0) == 0;
    return n;
}

// Slots 0,1,0,1: the first exit joined, the second left free.
TEST(RoomScriptTest, JoinedExitGetsTheOnlyDoorAndOnlyWalledSlotsAreHidden) {
    TestWorld world;
    DungeonKit kit;
    GameObject& root = world.Create("Room");
    root.SetTag(MyTags::ROOM_TAG);
    GameObject& joined = ChildAt(root, "Exit", {0, 0, 5}, 0, MyTags::EXIT_ROOM_TAG);
    GameObject& free = ChildAt(root, "Exit", {5, 0, 0}, 90, MyTags::EXIT_ROOM_TAG);
    std::vector<GameObject*> slots;
    for (int i = 0; i < 4; ++i) slots.push_back(&ChildAt(root, "Slot", {i * 2.0f, 0, 0}, 0));
    auto& room = root.AddComponent<RoomScript>();
    room.nWalls = 4;
    room.connectorsIndex = {0, 1, 0, 1};
    room.connectors = {joined, free};
    for (GameObject* s : slots) room.placeHolders.emplace_back(*s);
    room.closedRoads = {kit.wall};
    room.doorModule = kit.door;
    world.Step();
    ASSERT_EQ(room.exitTag, MyTags::EXIT_ROOM_TAG);
    EXPECT_EQ(room.GetExits().size(), 2u);

    // The inactive exit evaluates to false, the active one to true. Slots 0 and 2 are walled; of
    // the two slots marked 1, slot 1 gets the door and slot 3 a wall, which fits exits being taken
    // in order.
    joined.SetActive(false);
    room.EvaluateConnections();
    EXPECT_EQ(room.isConnection, (std::vector<bool>{false, true}));
    room.GenerateWalls();

    EXPECT_EQ(CountChildrenNamed(root, "Wall"), 3);
    ASSERT_EQ(room.DoorsInRoom().size(), 1u);
    GameObject& door = *room.DoorsInRoom()[0];
    EXPECT_FALSE(door.activeSelf());
    // Raised to 1.5 and moved 7.5 along its own right from the slot 1 placeholder at (2, 0, 0).
    EXPECT_NEAR(door.transform().localPosition().y, 1.5f, 1e-4f);
    EXPECT_NEAR(door.transform().position().x, 2.0f + 7.5f, 1e-4f);
    EXPECT_FALSE(slots[0]->activeSelf());
    EXPECT_TRUE(slots[1]->activeSelf());
    EXPECT_FALSE(slots[2]->activeSelf());
    EXPECT_FALSE(slots[3]->activeSelf());
}

TEST(ModuleTest, ExitsEndAtTheFirstChildWithoutTheTag) {
    TestWorld world;
    GameObject& root = world.Create("Hall");
    ChildAt(root, "A", {0, 0, 1}, 0, MyTags::EXIT_HALL_TAG);
    ChildAt(root, "Floor", {0, 0, 0}, 0);
    // B has the tag too, so a scan that skipped Floor instead of stopping there would find 2
    // exits.
    ChildAt(root, "B", {0, 0, -1}, 180, MyTags::EXIT_HALL_TAG);
    auto& hall = root.AddComponent<HallGenerator>();
    world.Step();
    ASSERT_EQ(hall.GetExits().size(), 1u);
    EXPECT_EQ(hall.GetExits()[0]->name(), "A");
}

TEST(ModuleTest, DiscoveryShowsMarkersAndOnlyAPreBossRoomsLastChild) {
    TestWorld world;
    for (bool preBoss : {false, true}) {
        GameObject& root = world.Create("Module");
        GameObject& marker = ChildAt(root, "Marker", {0, 0, 0}, 0);
        GameObject& last = ChildAt(root, "Last", {0, 0, 0}, 0);
        marker.SetActive(false);
        last.SetActive(false);
        Module* module = preBoss ? static_cast<Module*>(&root.AddComponent<PreBossRoom>())
                                 : static_cast<Module*>(&root.AddComponent<BossRoom>());
        module->minimapIcons = {marker};
        world.Step();
        module->ModuleDiscovered();
        EXPECT_TRUE(marker.activeSelf());
        // Last is not in minimapIcons, so only the pre-boss room's own handling can turn it on.
        EXPECT_EQ(last.activeSelf(), preBoss);
    }
}

}  // namespace
}  // namespace rezo::testing

/*
 * Checks the sensor that shuts a room when the player enters and opens it again once its enemies
 * are gone. The fixture builds the room with its door, enemies and sensor, and parks the player
 * and a bullet far away. Two tests call OnTriggerEnter directly to choose which collider enters;
 * the last moves the player and lets physics report the contact. An active door object means
 * closed, an inactive one open.
 */
#include "game/dungeon/door_system.h"

#include "engine/physics/rigidbody.h"
#include "tests/game/dungeon/dungeon_fixture.h"

#include <gtest/gtest.h>

namespace rezo::testing {
namespace {

// A room with one door, two sleeping enemies and its sensor; the player and a bullet as colliders.
class DoorSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        room = &world.Create("Room");
        room->SetTag(MyTags::ROOM_TAG);
        script = &room->AddComponent<RoomScript>();
        enemies = &room->AddComponent<EnemiesGenerator>();
        door = &ChildAt(*room, "Door", {0, 0, 0}, 0);
        door->SetActive(false);
        script->doorsInRoom.emplace_back(*door);
        for (int i = 0; i < 2; ++i) {
            GameObject& e = ChildAt(*room, "Enemy", {0, 0, 0}, 0);
            e.SetActive(false);
            enemies->enemiesInRoom.emplace_back(e);
        }
        sensor = &ChildAt(*room, "Sensor", {0, 0, 0}, 0);
        sensorVolume = &sensor->AddComponent<BoxCollider>(Vec3{4, 4, 4});
        sensorVolume->SetIsTrigger(true);
        doors = &sensor->AddComponent<DoorSystem>();
        GameObject& p = world.Create("Player");
        p.SetTag(MyTags::PLAYER_TAG);
        player = &p.AddComponent<BoxCollider>(Vec3{1, 1, 1});
        // Kinematic, so gravity and collisions leave the player where a test puts it.
        p.AddComponent<Rigidbody>().SetIsKinematic(true);
        bullet = &world.Create("Bullet").AddComponent<BoxCollider>(Vec3{1, 1, 1});
        // The volume is 4 wide and centred on the sensor, so it ends 2 units from the middle; 50
        // and 60 lie well outside it.
        p.transform().SetPosition({50, 0, 0});
        bullet->transform().SetPosition({60, 0, 0});
        world.Step();
    }
    // Indexes the current list, so after one enemy is removed Enemy(0) is the one that remains.
    GameObject& Enemy(size_t i) { return *enemies->EnemiesInRoom()[i]; }

    TestWorld world;
    GameObject* room = nullptr;
    RoomScript* script = nullptr;
    EnemiesGenerator* enemies = nullptr;
    GameObject* door = nullptr;
    GameObject* sensor = nullptr;
    BoxCollider* sensorVolume = nullptr;
    DoorSystem* doors = nullptr;
    Collider* player = nullptr;
    Collider* bullet = nullptr;
};

TEST_F(DoorSystemTest, OnlyThePlayerClosesTheRoomAndWakesItsEnemies) {
    doors->OnTriggerEnter(*bullet);
    world.Step();
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(doors->doorsClosed);

    doors->OnTriggerEnter(*player);
    // No step lies between the call and these checks: the door, the enemies and the sensor's
    // volume must change within OnTriggerEnter itself.
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(Enemy(0).activeSelf());
    EXPECT_TRUE(Enemy(1).activeSelf());
    EXPECT_FALSE(sensorVolume->enabled());
}

TEST_F(DoorSystemTest, DoorsOpenInTheFrameTheLastEnemyLeavesAndNeverCloseAgain) {
    doors->OnTriggerEnter(*player);
    world.Step();
    enemies->RemoveEnemy(Enemy(0));
    world.Step();
    EXPECT_TRUE(door->activeSelf()) << "one enemy is still alive";
    enemies->RemoveEnemy(Enemy(0));
    world.Step();
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(sensor->activeSelf());
    // The retired sensor hears nothing: a real walk through the volume changes nothing.
    player->transform().SetPosition({0, 0, 0});
    world.Step(3);
    EXPECT_FALSE(door->activeSelf());
}

TEST_F(DoorSystemTest, APlayerWalkingIntoTheVolumeClosesTheDoors) {
    player->transform().SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(Log::Contains("Entrando al cuarto"));
}

}  // namespace
}  // namespace rezo::testing

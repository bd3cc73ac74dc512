#include "game/dungeon/door_system.h"

#include "engine/physics/rigidbody.h"
#include "tests/game/dungeon/dungeon_fixture.h"
#include "tests/support/floor_scene.h"

#include "game/enemies/enemy.h"
#include "game/player/player_movement.h"
#include "game/scenes/floor_scenes.h"

#include <glm/geometric.hpp>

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

// The first floor as built for a seed, with the player standing in the middle of its first
// fighting room, whose doors have shut behind them.
class FightOnAFloor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(floor.Build());
        for (Module* m : floor.Rooms()) {
            if (m == floor.Rooms().front() || !m->gameObject().CompareTag(MyTags::ROOM_TAG)) continue;
            auto* gen = m->GetComponent<EnemiesGenerator>();
            DoorSystem* d = m->GetComponentInChildren<DoorSystem>(true);
            if (!gen || !d || gen->EnemiesInRoom().size() < 2) continue;
            room = m;
            enemies = gen;
            doors = d;
            break;
        }
        ASSERT_NE(room, nullptr) << "a fighting room with two enemies or more";
        NavMeshHit spot;
        ASSERT_TRUE(NavMesh::SamplePosition(FloorScene::FloorPoint(*room), spot, 4));
        middle = spot.position;
        ASSERT_TRUE(NavMesh::SamplePosition(FloorScene::FloorPoint(*floor.Rooms().front()), spot, 4));
        start = spot.position;
        Player().GetComponent<PlayerMovement>()->vida = 100000;  // outlasts the enemies' blows
        Singleton::Instance().SetPlayerLife(100000);
        Put(Player(), middle + Vec3{0, 1, 0});
        Steps(3);
        ASSERT_TRUE(doors->doorsClosed);
        for (const Ref<GameObject>& e : enemies->EnemiesInRoom()) homes.push_back(e->transform().position());
    }
    GameObject& Player() { return *GameObject::Find("Player"); }
    static void Put(GameObject& o, Vec3 at) { o.transform().SetPosition(at); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) floor.Step();
    }
    bool DoorsShut() {
        for (const Ref<GameObject>& d : room->GetComponent<RoomScript>()->DoorsInRoom()) {
            if (d && d->activeSelf()) return true;
        }
        return false;
    }

    FloorScene floor{kRezoFloorSceneName, 3};
    Module* room = nullptr;
    EnemiesGenerator* enemies = nullptr;
    DoorSystem* doors = nullptr;
    Vec3 middle{0, 0, 0}, start{0, 0, 0};
    std::vector<Vec3> homes;
};

// Thrown or dashed out of a room whose fight is on, the player finds its doors open; walking back
// in shuts them again on the same enemies.
TEST_F(FightOnAFloor, APlayerOutsideFindsTheDoorsOpenAndWalkingInShutsThemAgain) {
    ASSERT_TRUE(DoorsShut());
    const size_t left = enemies->EnemiesInRoom().size();
    Put(Player(), start + Vec3{0, 1, 0});
    Steps(30);
    EXPECT_FALSE(DoorsShut()) << "open to the player outside";
    EXPECT_FALSE(doors->doorsClosed);
    Put(Player(), middle + Vec3{0, 1, 0});
    Steps(3);
    EXPECT_TRUE(DoorsShut()) << "shut again once the player is back in";
    EXPECT_EQ(enemies->EnemiesInRoom().size(), left) << "the same fight";
}

// An awake enemy that has left its room (pushed through a doorway, flown over a wall) is brought
// back to where it woke.
TEST_F(FightOnAFloor, AnEnemyOutOfItsRoomIsBroughtBack) {
    GameObject& stray = *enemies->EnemiesInRoom().front();
    ASSERT_TRUE(stray.activeSelf());
    Put(stray, start);
    Steps(45);
    EXPECT_TRUE(room->FootprintHolds(stray.transform().position())) << "back in the room";
    EXPECT_LT(glm::length(stray.transform().position() - homes.front()), 3) << "near where it woke";
    EXPECT_TRUE(DoorsShut());
}

// A fight where no enemy loses life for a long while (one cannot be reached, or cannot reach the
// player) brings every living enemy back to where it woke.
TEST_F(FightOnAFloor, AFightWithoutProgressBringsItsEnemiesBackToWhereTheyWoke) {
    Log::Clear();
    float t = 0;
    while (!Log::Contains("Sin avance: los enemigos vuelven") && t < DoorSystem::kStalemateTime + 2) {
        floor.Step();
        t += TestWorld::kFrame;
    }
    ASSERT_TRUE(Log::Contains("Sin avance: los enemigos vuelven"));
    EXPECT_GT(t, DoorSystem::kStalemateTime - 1) << "not before its time";
    for (size_t i = 0; i < enemies->EnemiesInRoom().size(); ++i) {
        GameObject& e = *enemies->EnemiesInRoom()[i];
        const Enemy* body = e.GetComponent<Enemy>();
        if (!body || body->life <= 0) continue;
        EXPECT_LT(glm::length(e.transform().position() - homes[i]), 0.5f) << e.name();
    }
    EXPECT_TRUE(DoorsShut());
}

}  // namespace
}  // namespace rezo::testing

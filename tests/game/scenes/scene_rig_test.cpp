// Every playable scene as it is built: the player, the camera rig, the HUD and the
// "GameController" wired to each other, the sound of play on the controller's source, the
// tutorial's first gun, and a floor's enemies waiting unwoken for their room.
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/ui/text.h"
#include "game/core/pasiva.h"
#include "game/core/singleton.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/treasure_room.h"
#include "game/player/passive_pickup.h"
#include "game/player/bullet_behavior.h"
#include "game/player/camera_follow.h"
#include "game/player/hud_controller.h"
#include "game/player/player_movement.h"
#include "game/player/shoot_script.h"
#include "game/scenes/arena_scene.h"
#include "game/scenes/enemy_lab_scene.h"
#include "game/scenes/floor_scenes.h"
#include "tests/support/floor_scene.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace rezo {
namespace {

using testing::FloorScene;

class SceneRig : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneRig, PlayerCameraHudAndControllerAreWiredToEachOther) {
    FloorScene scene(GetParam(), 3);
    scene.Step();
    scene.Step();
    ASSERT_TRUE(scene.ReadThroughDialogue()) << "the tutorial opens on its guide's conversation";

    GameObject* controller = GameObject::Find("GameController");
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(player, nullptr);
    auto* source = controller->GetComponent<AudioSource>();
    auto* hud = controller->GetComponent<HUDController>();
    auto* movement = player->GetComponent<PlayerMovement>();
    auto* shooter = player->GetComponent<ShootScript>();
    ASSERT_NE(source, nullptr) << "the shooter's and the bullets' sounds play there";
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(shooter, nullptr);

    EXPECT_EQ(shooter->Source.get(), source);
    ASSERT_EQ(shooter->Bullets.size(), static_cast<size_t>(ShootScript::kPoolSize));
    for (const Ref<GameObject>& b : shooter->Bullets) {
        ASSERT_TRUE(b);
        b->SetActive(true);  // a pooled bullet finds the source when it first wakes
        EXPECT_EQ(b->GetComponent<BulletBehavior>()->audioSource.get(), source) << b->name();
    }
    EXPECT_EQ(movement->source.get(), source) << "the scene's first audio source";

    EXPECT_TRUE(movement->Joystick && movement->JoystickShoot && movement->gameplayHUD && movement->redBorderScreen);
    EXPECT_EQ(shooter->JoystickShoot.get(), movement->JoystickShoot.get());
    auto* cam = FindObjectOfType<CameraFollow>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->target.get(), &player->transform());
    EXPECT_EQ(cam->joyShoot.get(), movement->JoystickShoot.get());
    EXPECT_EQ(movement->cam.get(), cam);

    EXPECT_EQ(hud->wepon.get(), shooter);
    EXPECT_EQ(hud->playerLife.get(), movement);
    ASSERT_NE(hud->bulletBehavior.get(), nullptr);
    EXPECT_EQ(hud->bulletBehavior.get(), shooter->bulletBehavior.get());
    EXPECT_EQ(hud->bulletBehavior->pasivas.size(), 3u) << "one per passive slot";
    ASSERT_TRUE(hud->weaponHUD);
    EXPECT_EQ(hud->weaponHUD->sprite, shooter->Weapons[static_cast<size_t>(shooter->ran)]->weaponSprite);

    // The pause screen's stats fill while it shows.
    ASSERT_TRUE(hud->statsText);
    hud->statsText->gameObject().transform().parent()->gameObject().SetActive(true);
    scene.Step();
    EXPECT_NE(hud->statsText->text.find("Life      450 / 450"), std::string::npos) << hud->statsText->text;
    EXPECT_FALSE(hud->weaponDesc->text.empty());
}

INSTANTIATE_TEST_SUITE_P(PlayableScenes, SceneRig,
                         ::testing::Values(kArenaSceneName, kEnemyLabSceneName, kRezoFloorSceneName,
                                           kRezo2FloorSceneName, kRezo3FloorSceneName, kTutorialSceneName),
                         testing::FloorSceneTestName);

// The tutorial hands out the first gun whatever the draw; the floors draw at random.
TEST(SceneRigGuns, TheTutorialGivesTheFirstGunAndFloorsDraw) {
    std::set<int> drawn;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        {
            FloorScene tutorial(kTutorialSceneName, seed);
            tutorial.Step();
            EXPECT_EQ(Singleton::Instance().ActualWeapon(), 0) << "seed " << seed;
        }
        FloorScene floor(kRezoFloorSceneName, seed);
        floor.Step();
        drawn.insert(Singleton::Instance().ActualWeapon());
    }
    EXPECT_GT(drawn.size(), 1u);
}

// A floor's enemies are copies of templates stored inactive: they wait with neither their
// creation nor their start step until their room wakes them.
TEST(SceneRigEnemies, SpawnedEnemiesWakeWhenTheirRoomWakesThem) {
    FloorScene scene(kRezoFloorSceneName, 5);
    ASSERT_TRUE(scene.Build());
    std::vector<GameObject*> enemies;
    for (EnemiesGenerator* room : FindObjectsOfType<EnemiesGenerator>(true)) {
        for (const Ref<GameObject>& e : room->EnemiesInRoom()) {
            if (e) enemies.push_back(e.get());
        }
    }
    ASSERT_FALSE(enemies.empty());
    for (GameObject* e : enemies) {
        EXPECT_FALSE(e->activeSelf());
        for (Behaviour* b : e->GetComponentsInChildren<Behaviour>(true)) EXPECT_FALSE(b->awoken()) << e->name();
    }
    enemies.front()->SetActive(true);
    scene.Step();
    for (Behaviour* b : enemies.front()->GetComponents<Behaviour>()) {
        EXPECT_TRUE(b->awoken());
        EXPECT_TRUE(b->started());
    }
}

// The treasure room shows a passive beside its two weapons.
TEST(SceneRigTreasure, TheTreasureRoomOffersAPassive) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        FloorScene scene(kRezoFloorSceneName, seed);
        ASSERT_TRUE(scene.Build());
        TreasureRoom* treasure = FindObjectOfType<TreasureRoom>();
        if (!treasure) continue;  // not every floor draws its treasure room
        std::vector<PassivePickup*> offered = treasure->gameObject().GetComponentsInChildren<PassivePickup>();
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_TRUE(HoldsPasiva(offered.front()->pasiva));
        return;
    }
    FAIL() << "no floor with a treasure room";
}

}  // namespace
}  // namespace rezo

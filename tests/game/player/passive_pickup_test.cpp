// Passives in the training arena: walking onto one fills the first free slot, gives the pooled
// bullets its effect and shows its icon; a weapon change keeps it; three slots at most.
#include "game/player/passive_pickup.h"

#include "engine/core/game_object.h"
#include "game/core/pasiva.h"
#include "game/core/singleton.h"
#include "game/player/bullet_behavior.h"
#include "game/player/hud_controller.h"
#include "game/player/shoot_script.h"
#include "game/scenes/arena_scene.h"
#include "tests/support/floor_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace rezo {
namespace {

class ArenaPassives : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Step();
        scene.Step();
        player = GameObject::Find("Player");
        shooter = player->GetComponent<ShootScript>();
        hud = GameObject::Find("GameController")->GetComponent<HUDController>();
        for (PassivePickup* p : FindObjectsOfType<PassivePickup>()) pickups.push_back(p);
    }
    // Stands on a pickup for a few frames, then steps away.
    void Visit(PassivePickup& pickup) {
        player->transform().SetPosition(pickup.transform().position() + Vec3(0, 1, 0));
        for (int i = 0; i < 3; ++i) scene.Step();
        player->transform().SetPosition({0, 1, -4});
        for (int i = 0; i < 3; ++i) scene.Step();
    }
    const BulletBehavior& Pooled(int i) const { return *shooter->Bullets[static_cast<size_t>(i)]->GetComponent<BulletBehavior>(); }

    testing::FloorScene scene{kArenaSceneName, 2};
    GameObject* player = nullptr;
    ShootScript* shooter = nullptr;
    HUDController* hud = nullptr;
    std::vector<PassivePickup*> pickups;
};

TEST_F(ArenaPassives, TakenPassiveFillsASlotArmsTheBulletsAndShowsItsIcon) {
    ASSERT_GE(pickups.size(), 4u);
    const Pasiva& first = *pickups[0]->pasiva;
    EXPECT_EQ(hud->pasiva1->color.a, 0) << "an empty slot shows only its socket";
    Visit(*pickups[0]);
    EXPECT_EQ(Singleton::Instance().GetListPasivas(0), &first);
    EXPECT_TRUE(Singleton::Instance().GetPasivas(0));
    EXPECT_EQ(Pooled(7).pasivas[0], &first);
    EXPECT_EQ(hud->pasiva1->color, first.color);
    EXPECT_EQ(hud->pasiva4->color, first.color) << "and on the pause screen";
    hud->UpdateText(0);
    EXPECT_EQ(hud->txt_PaivaDes->text, first.description);
    EXPECT_EQ(hud->toastText->text, first.description);

    // A weapon change re-types the bullets; the passive's effect stays on them.
    shooter->ChangeWepon();
    const Bullet& type = *Pooled(0).bullet;
    const bool armed[] = {type.bulletPoisoned, type.lifeAbsortionBullet, type.freezeBullet, type.fireBullet,
                          type.electricBullet};
    EXPECT_TRUE(armed[first.numEffect - 1]);

    for (size_t i = 1; i < 4; ++i) Visit(*pickups[i]);
    EXPECT_EQ(Singleton::Instance().GetListPasivas(2), pickups[2]->pasiva);
    EXPECT_TRUE(pickups[3]->gameObject().activeSelf()) << "no fourth slot";
    EXPECT_EQ(hud->toastText->text, "Passive slots full");
}

// The slots belong to the run: the next scene's shooter arms its bullets with them and its HUD
// shows them.
TEST_F(ArenaPassives, HeldPassivesCarryIntoTheNextFloor) {
    Visit(*pickups[0]);
    const Pasiva& held = *pickups[0]->pasiva;
    scene.world().runtime().scenes().LoadScene("REZO Floor");
    for (int i = 0; i < 3; ++i) scene.Step();
    auto* floorHud = GameObject::Find("GameController")->GetComponent<HUDController>();
    auto* floorShooter = GameObject::Find("Player")->GetComponent<ShootScript>();
    ASSERT_NE(floorHud, hud);
    EXPECT_EQ(floorHud->pasiva1->color, held.color);
    EXPECT_EQ(floorShooter->bulletBehavior->pasivas[0], &held);
}

}  // namespace
}  // namespace rezo

// The HUD's bars, texts and boss bar from the shooter's and the player's state.
#include "game/player/hud_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"
#include "game/core/event_manager.h"
#include "game/core/pasiva.h"
#include "game/core/singleton.h"
#include "game/player/bullet.h"
#include "game/player/bullet_behavior.h"
#include "game/player/gun.h"
#include "game/player/player_movement.h"
#include "game/player/shoot_script.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// The HUD over a shooter, a player and a bullet template that stay asleep (inactive objects),
// so only their fields matter.
class HudTest : public ::testing::Test {
protected:
    // Fills the data assets, hangs the sleeping components on them, then wires the HUD by hand. No
    // frame runs here, so a test can still change fields before the HUD first reads them.
    void SetUp() override {
        Singleton::SetInstance(std::make_unique<Singleton>());
        pistol.fireRate = 0.2f;
        pistol.tamañoCartucho = 5;
        pistol.tiempoRecarga = 2;
        pistol.description = "A trusty pistol.";
        // Copied after the pistol is filled in, so the two guns differ only in charge time; the
        // pistol keeps the default, which counts as having no charge.
        charger = pistol;
        charger.tiempoCargaTiro = 1;
        basic.damage = 10;
        poison.description = "Venom";
        frost.description = "Frost";
        frost.color = Color(0.5f, 0.8f, 1, 1);

        GameObject& sleeping = world.Create("Sleeping");
        // Switched off before the children get their components; otherwise adding a component
        // could already wake it.
        sleeping.SetActive(false);
        shooter = &GameObject::CreateChild("Shooter", sleeping.transform()).AddComponent<ShootScript>();
        // The order matters: the run state selects a gun by index, 0 for the pistol and 1 for the
        // charger.
        shooter->Weapons = {&pistol, &charger};
        player = &GameObject::CreateChild("Player", sleeping.transform()).AddComponent<PlayerMovement>();
        player->vida = 450;
        player->maxSpeed = 5;
        bullets = &GameObject::CreateChild("Bullet", sleeping.transform()).AddComponent<BulletBehavior>();
        bullets->actualBullet = {&basic};
        // The null third entry is deliberate: it plays the empty slot in the passive text test.
        bullets->pasivas = {&poison, &frost, nullptr};

        Canvas& canvas = UiBuilder::CreateCanvas(world.scene(), "HUD");
        RectTransform& root = *canvas.GetComponent<RectTransform>();
        // This object is active, so the controller's first start-up code runs inside AddComponent,
        // before any field below is set. The references only have to be in place by the first
        // Step.
        hud = &world.Create("GameController").AddComponent<HUDController>();
        hud->wepon = shooter;
        hud->playerLife = player;
        hud->bulletBehavior = bullets;
        hud->FillCharger = &UiBuilder::CreateImage("Magazine", root, {0, 0}, {0, 0}, {10, 10});
        hud->img_PlayerLife = &UiBuilder::CreateImage("Life", root, {0, 0}, {0, 0}, {10, 10});
        // The holder is separate from the fill image because the HUD hides the whole charge bar by
        // switching this object off.
        RectTransform& holder = UiBuilder::CreateElement("Charge", root, {0, 0}, {0, 0}, {10, 10});
        hud->chargueShootObject = &holder.gameObject();
        hud->FillChargeShoot = &UiBuilder::CreateImage("ChargeFill", holder, {0, 0}, {0, 0}, {10, 10});
        hud->statsText = &UiBuilder::CreateText("Stats", root, {0, 0}, {0, 0}, {10, 10}, "");
        hud->weaponDesc = &UiBuilder::CreateText("Desc", root, {0, 0}, {0, 0}, {10, 10}, "");
        hud->txt_PaivaDes = &UiBuilder::CreateText("PassiveText", root, {0, 0}, {0, 0}, {10, 10}, "");
        // Only the two icons for passive index 1 are built. The others stay unset, so
        // UpdatePasiveColor has to cope with missing icons.
        hud->pasiva2 = &UiBuilder::CreateImage("pasiva2", root, {0, 0}, {0, 0}, {10, 10});
        hud->pasiva5 = &UiBuilder::CreateImage("pasiva5", root, {0, 0}, {0, 0}, {10, 10});
        RectTransform& boss = UiBuilder::CreateElement("BossBar", root, {0, 0}, {0, 0}, {10, 10});
        UiBuilder::CreateImage("Back", boss, {0, 0}, {0, 0}, {10, 10});
        UiBuilder::CreateImage("Fill", boss, {0, 0}, {0, 0}, {10, 10});
        // No HUD field points at this text; ChangeBossBarText has to reach it through bossBar, so
        // it must stay a child of that object.
        name = &UiBuilder::CreateText("Name", boss, {0, 0}, {0, 0}, {10, 10}, "");
        hud->bossBar = &boss.gameObject();
        boss.gameObject().SetActive(false);
    }
    void TearDown() override { Singleton::SetInstance(nullptr); }

    testing::TestWorld world;
    Gun pistol, charger;
    Bullet basic;
    Pasiva poison, frost;
    // Borrowed pointers: the objects belong to the world.
    ShootScript* shooter = nullptr;
    PlayerMovement* player = nullptr;
    BulletBehavior* bullets = nullptr;
    HUDController* hud = nullptr;
    Text* name = nullptr;
};

TEST_F(HudTest, MagazineThenReloadProgress) {
    // 3 rounds in a magazine of 5 give a fill of 0.6.
    shooter->activeBullets = 3;
    world.Step();
    EXPECT_FLOAT_EQ(hud->FillCharger->fillAmount, 0.6f);
    // An empty magazine turns the same bar into reload progress: 0.5 s of 2 s gives 0.25.
    shooter->activeBullets = 0;
    shooter->velRecarga = 0.5f;  // half a second of a 2-s reload
    world.Step();
    EXPECT_FLOAT_EQ(hud->FillCharger->fillAmount, 0.25f);
}

TEST_F(HudTest, LifeBarMayBeOverFullForAFrame) {
    // 495 of 450 is 1.1. The sleeping PlayerMovement does not cap the life, so the raw fillAmount
    // keeps the excess while shownFill stops at 1.
    Singleton::Instance().SetPlayerLife(495);
    world.Step();
    EXPECT_FLOAT_EQ(hud->img_PlayerLife->fillAmount, 1.1f);
    EXPECT_FLOAT_EQ(hud->img_PlayerLife->shownFill(), 1.0f);
}

TEST_F(HudTest, ChargeBarHiddenForGunsWithoutChargeAndRedderAsItCharges) {
    world.Step();
    EXPECT_FALSE(hud->chargueShootObject->activeSelf());
    // Selects the charger, whose charge time is 1 s, so a cargaTiro of 1 is a full charge.
    Singleton::Instance().SetActualWeapon(1);
    shooter->cargaTiro = 1;
    world.Step();
    EXPECT_TRUE(hud->chargueShootObject->activeSelf());
    const Color c = hud->FillChargeShoot->color;
    EXPECT_NEAR(c.r, 0.8f, 1e-6f);
    EXPECT_NEAR(c.g, 0.2f, 1e-6f);
    EXPECT_NEAR(c.b, 0.0f, 1e-6f);
    // Half a charge. Both green readings fit 1 - 0.8 * charge: 0.2 when full, 0.6 here.
    shooter->cargaTiro = 0.5f;
    world.Step();
    EXPECT_NEAR(hud->FillChargeShoot->color.g, 0.6f, 1e-6f);
}

TEST_F(HudTest, StatsTextOfThePauseScreen) {
    Singleton::Instance().SetPlayerLife(420);
    Singleton::Instance().SetExtraDamage(1.25f);
    shooter->activeBullets = 3;
    // Called without a Step, so the text has to be built from the current state within the call.
    // Damage is the first bullet's 10 times the bonus of 1.25, hence 12.5.
    hud->DatosMenuPersonajePausa();
    EXPECT_EQ(hud->statsText->text,
              "Life      420 / 450\nSpeed       5\nDamage      12.5\nCadence     0.2\nBullets     3 / 5");
    EXPECT_EQ(hud->weaponDesc->text, "A trusty pistol.");
}

TEST_F(HudTest, PassiveTextsColoursAndTheBossBar) {
    // The index counts from 0, so 1 is the frost passive.
    hud->UpdateText(1);
    EXPECT_EQ(hud->txt_PaivaDes->text, "Frost");
    hud->UpdateText(2);  // an empty slot leaves the text alone
    EXPECT_EQ(hud->txt_PaivaDes->text, "Frost");
    hud->RestartText();
    EXPECT_EQ(hud->txt_PaivaDes->text, "");
    hud->UpdatePasiveColor();
    // One passive colours two icons, so both must follow the same slot.
    EXPECT_EQ(hud->pasiva2->color, frost.color);
    EXPECT_EQ(hud->pasiva5->color, frost.color);

    hud->ShowBossLife();
    hud->ChangeBossBarText("Beetle");
    EXPECT_TRUE(hud->bossBar->activeSelf());
    EXPECT_EQ(name->text, "Beetle");
    hud->HideBossLife();
    EXPECT_FALSE(hud->bossBar->activeSelf());
}

TEST_F(HudTest, FixesTheFrameRateAndFollowsTheGunIcon) {
    // The HUD made in SetUp has already set its own rate, so 60 is put back first to make the
    // second controller's change and its log line visible.
    Time::SetTargetFrameRate(60);
    // No frame runs before the checks, so the rate has to change while the component is being
    // added. None of this controller's references are set, yet it goes through the Step below as
    // well.
    world.Create("AnotherController").AddComponent<HUDController>();
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_TRUE(Log::Contains("FrameRate: 60"));
    hud->weaponHUD = &UiBuilder::CreateImage("Icon", *hud->img_PlayerLife->GetComponent<RectTransform>(), {0, 0},
                                             {0, 0}, {10, 10});
    // Gives the HUD its first frame before the event is raised, so that it is listening by then.
    world.Step();
    auto sprite = std::make_shared<Sprite>();
    EventManager::changeUISprite.Invoke(sprite);
    EXPECT_EQ(hud->weaponHUD->sprite, sprite);
}

}  // namespace
}  // namespace rezo

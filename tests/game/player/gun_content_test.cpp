// The shipped guns and bullet types, the gun rig built from them, and a real shot at a dummy.
#include "game/player/gun.h"

#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "game/core/singleton.h"
#include "game/enemies/training_dummy.h"
#include "game/player/bullet.h"
#include "game/player/bullet_behavior.h"
#include "game/player/shoot_script.h"
#include "game/templates/bullet_template.h"
#include "game/templates/dummy_template.h"
#include "game/templates/gun_rig.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rezo {
namespace {

// Checks the shipped weapon data first and then the code that consumes it. The content tests walk
// the gun and bullet lists, demanding sane values of each entry and gathering flags to see that
// the set as a whole offers enough variety. The parameterised test feeds ReadBullet faulty JSON
// and inspects the error text. The last test builds a gun rig in a bare world and follows a shot
// through to the dummy's hit count and the log. It uses the global Singleton, so it resets that
// before and after.
TEST(GunContent, ShippedGunsIncludeAChargeGunAndASlowHeavyOne) {
    const auto guns = GunLibrary().All();
    ASSERT_GE(guns.size(), 5u);
    bool charge = false, heavy = false;
    for (const Gun* g : guns) {
        EXPECT_GT(g->fireRate, 0) << g->name;
        // The HUD's magazine bar shows the rounds left as a share of this number, so zero would
        // leave it without a meaningful fill.
        EXPECT_GT(g->tamañoCartucho, 0) << g->name;
        EXPECT_TRUE(g->mesh && g->material && g->weaponSprite) << g->name;
        charge = charge || g->tiempoCargaTiro > 0;
        // A larger fireRate means a slower gun: 0.8 counts as heavy, 0.2 does not.
        heavy = heavy || g->fireRate >= 0.8f;
    }
    EXPECT_TRUE(charge);
    EXPECT_TRUE(heavy);
}

TEST(GunContent, PlayerBulletTypesCoverEveryEffectAndMode) {
    bool poison = false, absortion = false, freeze = false, fire = false, electric = false;
    bool bounce = false, gravity = false, homing = false;
    for (const Bullet* b : PlayerBulletTypes()) {
        EXPECT_FALSE(b->enemyBullet) << b->name;
        // Each flag stays true once any type has set it, so a single bullet may cover several
        // effects and the order of the list does not matter.
        poison = poison || b->bulletPoisoned;
        absortion = absortion || b->lifeAbsortionBullet;
        freeze = freeze || b->freezeBullet;
        fire = fire || b->fireBullet;
        electric = electric || b->electricBullet;
        bounce = bounce || b->bounce;
        gravity = gravity || b->useGravity;
        homing = homing || b->follow;
    }
    EXPECT_TRUE(poison && absortion && freeze && fire && electric);
    EXPECT_TRUE(bounce && gravity && homing);
    // A gun's own asset is overwritten by pickups, so none may be one of the listed types.
    for (const std::string& asset : PlayerGunBulletAssets()) {
        const auto& names = PlayerBulletTypeNames();
        EXPECT_EQ(std::find(names.begin(), names.end(), asset), names.end()) << asset;
    }
}

// One faulty bullet text and the key that the error message has to mention.
struct BadBullet {
    const char* text;
    const char* field;
};

class BulletFile : public ::testing::TestWithParam<BadBullet> {};

TEST_P(BulletFile, AMistakeNamesTheFileAndField) {
    // The path is only a label for error messages; the text comes from the parameter. Parsing sits
    // outside the try block, so each case must be well-formed JSON with a mistake in its content,
    // or the exception escapes and the test fails.
    JsonReader r = JsonReader::Parse(GetParam().text, "data/bullets/Bad.json");
    try {
        ReadBullet(r, "Bad");
        // Reached only if ReadBullet returned normally, which means that the mistake went
        // unnoticed.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("data/bullets/Bad.json"), std::string::npos) << what;
        // A plain substring search, yet precise enough for the misspelt key: "sped" does not occur
        // inside "speed", so a message naming the correct field would not pass.
        EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
    }
}

// Each text holds one mistake: an unknown key, a percentage of 130, then a sound, a shape and a
// shader that do not exist. Keep the rest of a new case valid, or the error may name another
// field.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BulletFile,
    ::testing::Values(
        BadBullet{R"({"bulletName": "x", "speed": 1, "damage": 1, "lifeTime": 1, "sped": 2, "mesh": [{"shape": "sphere"}], "material": {"color": "#FFFFFF"}, "hitRadio": 0.1})", "sped"},
        BadBullet{R"({"bulletName": "x", "speed": 1, "damage": 1, "lifeTime": 1, "poisonPorcentage": 130, "mesh": [{"shape": "sphere"}], "material": {"color": "#FFFFFF"}, "hitRadio": 0.1})", "poisonPorcentage"},
        BadBullet{R"({"bulletName": "x", "speed": 1, "damage": 1, "lifeTime": 1, "sound": "nope", "mesh": [{"shape": "sphere"}], "material": {"color": "#FFFFFF"}, "hitRadio": 0.1})", "sound"},
        BadBullet{R"({"bulletName": "x", "speed": 1, "damage": 1, "lifeTime": 1, "mesh": [{"shape": "blob"}], "material": {"color": "#FFFFFF"}, "hitRadio": 0.1})", "shape"},
        BadBullet{R"({"bulletName": "x", "speed": 1, "damage": 1, "lifeTime": 1, "mesh": [{"shape": "box"}], "material": {"shader": "Rezo/Nope", "color": "#FFFFFF"}, "hitRadio": 0.1})", "shader"}));

TEST(GunRig, ShooterFiresTheDrawnGunAtADummy) {
    testing::TestWorld world;
    // After a null instance the next Instance() call supplies a new one, so run state left by
    // earlier tests does not leak in.
    Singleton::SetInstance(nullptr);
    Singleton::Instance().SetCanMove(true);
    GameObject& player = world.Create("Player");
    player.transform().SetPosition({0, 1, 0});
    // The arm has to exist before AddGunRig, which hangs the gun beneath it; the ArmR/Gun lookup
    // below relies on that name.
    GameObject::CreateChild("ArmR", player.transform());
    ShootScript& shooter = AddGunRig(player, {nullptr, /*tuto=*/true});
    ASSERT_EQ(shooter.Weapons.size(), PlayerGunNames().size());
    // Weapons and BulletsPosibles are expected to have equal length.
    ASSERT_EQ(shooter.BulletsPosibles.size(), shooter.Weapons.size());
    EXPECT_NE(player.transform().Find("ArmR/Gun"), nullptr) << "the visible gun hangs in the hand";

    GameObject& dummy = Instantiate(*DummyTemplate(), Vec3(0.37f, 0, 6), kIdentity);
    // The drawn gun and the bullet pool are read after this frame, once the shooter has had its
    // start-up.
    world.Step();
    EXPECT_EQ(shooter.ActualWeapon, GunLibrary().Find("Pistol"));
    EXPECT_EQ(shooter.Bullets.size(), 15u);
    EXPECT_TRUE(shooter.Bullets[0]->CompareTag("bullet"));
    world.StepSeconds(1.2f);  // the opening reload
    // Holding the aim stick is what fires; no button is pressed. Up on the stick is +z in the
    // world, where the dummy stands 6 units away.
    world.input().SetStick("aim", {0, 1});
    world.StepSeconds(1.0f);
    auto* hit = dummy.GetComponent<TrainingDummy>();
    EXPECT_GT(hit->hits, 0);
    // Both numbers are cut to whole ones to match the log text. The total is read after the
    // shooting, so this looks for the latest hit's line: three hits of 10 would need "Hurt 10
    // (total 30)".
    EXPECT_TRUE(Log::Contains("TrainingDummy(Clone): Hurt " + std::to_string(static_cast<int>(
                                  BulletLibrary::Get().Require("PistolRound").damage)) +
                              " (total " + std::to_string(static_cast<int>(hit->totalDamage)) + ")"));
    Singleton::SetInstance(nullptr);
}

}  // namespace
}  // namespace rezo

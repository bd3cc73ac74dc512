// The life orb, the improvement pickups and the weapon pickup, met by a moving player body.
#include "game/enemies/collect_improves.h"
#include "game/enemies/life_orb_script.h"

#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/i_improves.h"
#include "game/core/singleton.h"
#include "game/player/change_weapon.h"
#include "game/player/shoot_script.h"
#include "game/templates/improvement_pickup_template.h"
#include "game/templates/life_orb_template.h"
#include "game/templates/weapon_pickup_template.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo {
namespace {

// Brings a moving body into life orbs, improvement pickups and weapon pickups, then checks the run
// state, the shooter and whether the pickup is still active. Improver sits on the body and records
// which improvement a pickup calls. PickupTest uses a bare kinematic body that starts far away and
// is placed on a pickup by WalkTo; the last tests use the full player, whose several colliders can
// enter the same pickup. Life, weapon and bullet choice live in the shared run state, so
// PickupTest clears it around each test.
class Improver : public Behaviour, public IImproves {
public:
    std::vector<std::string> calls;
    void ImproveLife() override { calls.push_back("life"); }
    void ImproveDamage() override { calls.push_back("damage"); }
    void ImproveSpeed() override { calls.push_back("speed"); }
};

class PickupTest : public ::testing::Test {
protected:
    void SetUp() override { Singleton::SetInstance(nullptr); }
    void TearDown() override { Singleton::SetInstance(nullptr); }

    // A player body that moves (kinematic), far from everything until walked somewhere.
    GameObject& MakePlayer() {
        GameObject& p = world.Create("Player");
        p.SetTag("Player");
        p.SetLayer(LayerMask::NameToLayer("Player"));
        p.transform().SetPosition({100, 0, 100});
        RigidbodyDef def;
        def.isKinematic = true;
        def.useGravity = false;
        p.AddComponent<Rigidbody>(def);
        // The sphere is centred 0.8 above the feet with radius 0.5, so it covers heights 0.3 to
        // 1.3. A pickup placed at height 0 has to reach up into that span to be met.
        p.AddComponent<SphereCollider>(0.5f, Vec3(0, 0.8f, 0));
        return p;
    }
    // Puts the body at the spot in one jump, without sweeping the way there, then steps two frames
    // so that physics can report the entry. Checks made straight after a call rely on those two
    // frames.
    void WalkTo(GameObject& player, Vec3 at) {
        player.transform().SetPosition(at);
        world.Step(2);
    }

    testing::TestWorld world;
};

TEST_F(PickupTest, LifeOrbFliesToThePlayerAndHealsOnCollection) {
    GameObject& player = MakePlayer();
    player.transform().SetPosition({0, 0, 0});
    // Its height equals the aim point, 1.3 above feet standing at 0, so the flight is level and
    // the whole movement shows in x.
    GameObject& orb = Instantiate(*LifeOrbTemplate(40), Vec3(10, 1.3f, 0), kIdentity);
    EXPECT_EQ(orb.name(), "LifeOrb(Clone)");
    world.Step();
    const float before = orb.transform().position().x;
    world.Step(3);
    // Three frames of 1/30 s give 0.1 x 15 x 0.65, about 0.98 units. The frame stepped before the
    // first reading is not part of the sum.
    EXPECT_NEAR(before - orb.transform().position().x, 3 * testing::TestWorld::kFrame * 15 * 0.65028787f, 1e-3f);
    EXPECT_NEAR(orb.transform().position().y, 1.3f, 1e-4f) << "aimed 1.3 above the player's feet";

    Singleton::Instance().SetPlayerLife(300);
    // Called directly, so the heal of 300 + 40 = 340 and the return to the pool are checked
    // without depending on a collision.
    orb.GetComponent<LifeOrbScript>()->Collect();
    EXPECT_FLOAT_EQ(Singleton::Instance().PlayerLife(), 340);
    EXPECT_FALSE(orb.activeSelf()) << "back in the pool";
}

struct ImproveCase {
    int improve;
    std::vector<std::string> calls;
};

class ImprovementKind : public PickupTest, public ::testing::WithParamInterface<ImproveCase> {};

TEST_P(ImprovementKind, CallsTheImprovementOfItsKind) {
    GameObject& player = MakePlayer();
    Improver& improver = player.AddComponent<Improver>();
    GameObject& pickup = Instantiate(*ImprovementPickupTemplate({GetParam().improve}), Vec3(0, 0, 0), kIdentity);
    world.Step();
    WalkTo(player, {0, 0, 0});
    EXPECT_EQ(improver.calls, GetParam().calls);
    EXPECT_TRUE(Log::Contains("Colisonando con algo"));
    EXPECT_FALSE(pickup.activeSelf()) << "taken by the player even when its kind is unknown";
}

// The numbers do not follow the order of Improver's methods: 1 is speed and 2 is damage. Kind 3
// calls nothing, and the pickup is still used up.
INSTANTIATE_TEST_SUITE_P(Kinds, ImprovementKind,
                         ::testing::Values(ImproveCase{0, {"life"}}, ImproveCase{1, {"speed"}},
                                           ImproveCase{2, {"damage"}}, ImproveCase{3, {}}));

TEST_F(PickupTest, TakingAnImprovementRemovesThoseWithinTwentyUnits) {
    GameObject& player = MakePlayer();
    player.AddComponent<Improver>();
    // Distances count from this pickup at the origin: 8 and 15 fall inside the twenty units, 25
    // falls outside.
    GameObject& taken = Instantiate(*ImprovementPickupTemplate({0}), Vec3(0, 0, 0), kIdentity);
    GameObject& near1 = Instantiate(*ImprovementPickupTemplate({1}), Vec3(8, 0, 0), kIdentity);
    GameObject& near2 = Instantiate(*ImprovementPickupTemplate({2}), Vec3(0, 0, 15), kIdentity);
    GameObject& far = Instantiate(*ImprovementPickupTemplate({1}), Vec3(25, 0, 0), kIdentity);
    GameObject& orb = Instantiate(*LifeOrbTemplate(10), Vec3(3, 1, 0), kIdentity);
    orb.GetComponent<LifeOrbScript>()->SetEnabled(false);  // keep it where it is
    world.Step();
    WalkTo(player, {0, 0, 0});
    EXPECT_FALSE(taken.activeSelf());
    EXPECT_FALSE(near1.activeSelf());
    EXPECT_FALSE(near2.activeSelf());
    EXPECT_TRUE(far.activeSelf());
    EXPECT_TRUE(orb.activeSelf()) << "only improvement pickups are on the improvement layer";
}

TEST_F(PickupTest, SomethingOtherThanThePlayerOnlyLogs) {
    GameObject& crate = MakePlayer();
    // The tag and layer set by MakePlayer stay as they were and the name alone changes, so this
    // shows that the pickup tells the player by name.
    crate.SetName("Crate");
    GameObject& pickup = Instantiate(*ImprovementPickupTemplate({0}), Vec3(0, 0, 0), kIdentity);
    world.Step();
    WalkTo(crate, {0, 0, 0});
    EXPECT_TRUE(Log::Contains("Colisonando con algo"));
    EXPECT_TRUE(pickup.activeSelf());
}

TEST_F(PickupTest, WeaponPickupSetsTheRunStateRefillsAndShrinksAway) {
    GameObject& player = MakePlayer();
    Gun pistol;
    pistol.fireRate = 0.2f;
    pistol.tamañoCartucho = 5;
    pistol.tiempoRecarga = 1;
    Gun rifle = pistol;
    // The two magazines differ, 5 against 18, so the refill shows which gun it reads: the run
    // state moves to weapon 1, yet the count becomes 5.
    rifle.tamañoCartucho = 18;
    auto& shooter = player.AddComponent<ShootScript>();
    shooter.Weapons = {&pistol, &rifle};
    shooter.tuto = true;
    GameObject& pickup = Instantiate(*WeaponPickupTemplate({1, 3}), Vec3(0, 0, 0), kIdentity);
    world.Step();
    ASSERT_EQ(shooter.activeBullets, 0);  // reloading at the start
    WalkTo(player, {0, 0, 0});
    EXPECT_EQ(Singleton::Instance().ActualWeapon(), 1);
    EXPECT_EQ(Singleton::Instance().ActualBullet(), 3);
    EXPECT_EQ(shooter.activeBullets, 5) << "the shooter's own gun's magazine";
    EXPECT_EQ(shooter.velRecarga, 0);
    EXPECT_TRUE(pickup.activeSelf());

    // Walking through it again before the shrink ends applies it again.
    shooter.activeBullets = 2;
    WalkTo(player, {5, 0, 0});
    WalkTo(player, {0, 0, 0});
    EXPECT_EQ(shooter.activeBullets, 5);
    // This lands partway through the shrink, with the display below 0.8 of its size and the pickup
    // still active. The next 0.5 s carries it past the end.
    world.StepSeconds(0.4f);
    GameObject* display = pickup.transform().Find("Display") ? &pickup.transform().Find("Display")->gameObject() : nullptr;
    ASSERT_NE(display, nullptr);
    EXPECT_LT(display->transform().localScale().x, 0.8f);
    EXPECT_TRUE(pickup.activeSelf());
    world.StepSeconds(0.5f);
    EXPECT_FALSE(pickup.activeSelf());
}

// The game's own player: its body, hit box and six limbs all meet a pickup.
using PlayerPickupTest = testing::PlayerFixture;

TEST_F(PlayerPickupTest, LifeOrbReachesThePlayerAtChestHeightOnItsOwn) {
    const float chest = movement->FeetPosition().y + LifeOrbScript::kAimHeight;
    Run().SetPlayerLife(300);
    GameObject& orb = Instantiate(*LifeOrbTemplate(40), Vec3(Position().x + 8, chest, Position().z), kIdentity);
    float highest = chest, lowest = chest;
    // Nothing calls Collect here; the orb has to fly in and touch a collider by itself. The loop
    // ends when it does, or after 60 frames, about 2 s, so a miss fails the checks below instead
    // of hanging.
    for (int i = 0; i < 60 && orb.activeSelf(); ++i) {
        world.Step();
        // Both extremes are kept over the whole flight, because a dip or climb that was corrected
        // before arrival would not show in the last position.
        highest = std::max(highest, orb.transform().position().y);
        lowest = std::min(lowest, orb.transform().position().y);
    }
    EXPECT_NEAR(highest, chest, 0.01f) << "flies level at 1.3 above the feet";
    EXPECT_NEAR(lowest, chest, 0.01f);
    EXPECT_FALSE(orb.activeSelf()) << "collected by the player's colliders";
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 340);
}

// Walking through a weapon pickup re-types the pool once, however many of the player's
// colliders enter it; a second pass before the shrink ends applies it again.
TEST_F(PlayerPickupTest, WeaponPickupAppliesOncePerPass) {
    const Vec3 start = Position();
    GameObject& pickup = Instantiate(*WeaponPickupTemplate({1, 2}), start + Vec3(3, -1, 0), kIdentity);
    world.Step();
    auto stepTo = [&](Vec3 at) {
        player->transform().SetPosition(at);
        world.Step(2);
    };
    // Taken after the pickup exists and a frame has run, so type changes logged while the player
    // was being set up are not counted.
    const size_t mark = Log::TotalCount();
    // Counts the line a bullet logs when it takes a type. One pass should add kPoolSize lines; a
    // pickup that reacted to two of the player's colliders separately would add twice that.
    auto retyped = [&] {
        size_t n = 0;
        for (const std::string& line : Log::TextsSince(mark)) n += line.starts_with("Primer bullet en entrar: ");
        return n;
    };
    stepTo(start + Vec3(3, 0, 0));
    EXPECT_EQ(retyped(), static_cast<size_t>(ShootScript::kPoolSize)) << "each pooled bullet once";
    EXPECT_EQ(Run().ActualBullet(), 2);
    stepTo(start + Vec3(3.4f, 0, 0));  // moving inside it
    stepTo(start + Vec3(8, 0, 0));     // out
    stepTo(start + Vec3(3, 0, 0));     // and back in
    EXPECT_TRUE(pickup.activeSelf()) << "still shrinking";
    EXPECT_EQ(retyped(), static_cast<size_t>(2 * ShootScript::kPoolSize));
}

}  // namespace
}  // namespace rezo

// The shooter: the fire-rate timeline, the magazine and reload, the charge, the gun draw, the
// pool and the weapon change.
#include "game/player/shoot_script.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/mesh_builder.h"
#include "game/core/singleton.h"
#include "game/player/bullet_behavior.h"
#include "game/templates/bullet_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rezo {
namespace {

// Drives a shooter frame by frame through the aim stick and checks on which frames shots leave and
// how the magazine, reload and charge change. The fixture builds a player with its own guns and
// bullet types; the first step draws a gun and fills the pool, and the opening reload must finish
// before anything can fire. Tests about firing therefore step, wait for a full magazine and only
// then aim. Expected times are turned into frame numbers, since a shot can leave only on a frame.
// The chosen gun, the chosen bullet and the permission to move pass through the shared Singleton.
constexpr float kFrame = testing::TestWorld::kFrame;

// A charge of 0 means the gun needs no charging and fires on every tick of its fire rate.
Gun MakeGun(float fireRate, int magazine, float reload, float charge = 0) {
    Gun g;
    g.gunName = "TestGun";
    g.fireRate = fireRate;
    g.tamañoCartucho = magazine;
    g.tiempoRecarga = reload;
    g.tiempoCargaTiro = charge;
    return g;
}

// The name and the display name start out equal, so a later difference shows which of the two a
// weapon change copied.
Bullet MakeBullet(const std::string& name, float lifeTime) {
    Bullet b;
    b.name = name;
    b.bulletName = name;
    b.speed = 10;
    b.damage = 10;
    b.lifeTime = lifeTime;
    b.hitRadio = 0.1f;
    b.mesh = std::make_shared<Mesh>(Primitives::Sphere(0.1f, 8, 6));
    b.material = MakeMaterial("Rezo/Unlit", Color::white, name);
    b.trailMaterial = MakeMaterial("Rezo/Particle", Color::white, name);
    return b;
}

// A player with a shooter whose guns and bullet types are the fixture's own.
class ShooterFixture {
public:
    explicit ShooterFixture(std::vector<Gun> guns, float bulletLife = 5.0f, bool tuto = false)
        : guns_(std::move(guns)), type_(MakeBullet("TestBullet", bulletLife)) {
        // State left by an earlier test is dropped first; movement is then allowed, because the
        // shooter stands still without it.
        Singleton::SetInstance(nullptr);
        Singleton::Instance().SetCanMove(true);
        types_.push_back(std::make_unique<Bullet>(MakeBullet("TypeA", bulletLife)));
        types_.push_back(std::make_unique<Bullet>(MakeBullet("TypeB", bulletLife)));
        // A damage unlike the usual 10 makes a bullet retyped to TypeB recognisable.
        types_[1]->damage = 42;

        GameObject& player = world.Create("Player");
        GameObject& firePoint = GameObject::CreateChild("FirePoint", player.transform());
        firePoint.transform().SetLocalPosition({0, 1, 0.5f});
        shooter = &player.AddComponent<ShootScript>();
        shooter->firePoint = firePoint.transform();
        shooter->tuto = tuto;
        BulletTemplateDef def;
        def.bullet = &type_;
        for (auto& t : types_) def.actualBullet.push_back(t.get());
        // Each gun gets a template at its own index, so Weapons and BulletsPosibles stay the same
        // length.
        for (const Gun& g : guns_) {
            shooter->Weapons.push_back(&g);
            shooter->BulletsPosibles.push_back(BulletTemplate(def));
        }
    }
    // This runs even when an ASSERT ends the test early, so the next test does not inherit the
    // game state.
    ~ShooterFixture() { Singleton::SetInstance(nullptr); }

    void Aim(Vec2 v) { world.input().SetStick("aim", v); }
    // Steps until the shooter's opening reload has filled the magazine.
    void WaitForFullMagazine() {
        // The limit of 200 frames turns a reload that never finishes into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 200 && shooter->activeBullets <= 0; ++i) world.Step();
        ASSERT_GT(shooter->activeBullets, 0);
    }
    // Steps `frames` frames and returns the frames (1-based, from now) on which a shot left.
    std::vector<int> ShotFrames(int frames) {
        std::vector<int> shots;
        for (int f = 1; f <= frames; ++f) {
            const int before = shooter->ibullet;
            const int magazine = shooter->activeBullets;
            world.Step();
            // The magazine alone would miss a shot on the refill frame, where it rises from 0 to
            // 4; the pool index still moves then.
            if (shooter->ibullet != before || shooter->activeBullets < magazine) shots.push_back(f);
        }
        return shots;
    }

    testing::TestWorld world;
    ShootScript* shooter = nullptr;

private:
    // Weapons holds pointers to these elements, so the vector must not grow or be reassigned after
    // the constructor.
    std::vector<Gun> guns_;
    Bullet type_;
    std::vector<std::unique_ptr<Bullet>> types_;
};

// The first frame at or after `seconds`.
int FrameAt(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-4f)); }

TEST(ShootScript, FiresAtTheFireRateThenReloadsAndFiresOnTheRefillFrame) {
    ShooterFixture f({MakeGun(0.2f, 5, 1.0f)});
    f.world.Step();
    f.WaitForFullMagazine();
    ASSERT_EQ(f.shooter->activeBullets, 5);

    f.Aim({1, 0});
    const std::vector<int> shots = f.ShotFrames(FrameAt(0.95f));
    // The first shot waits 0.15 s and the others follow 0.2 s apart, so the fifth empties the
    // magazine on the last frame of the window.
    EXPECT_EQ(shots, (std::vector<int>{FrameAt(0.15f), FrameAt(0.35f), FrameAt(0.55f), FrameAt(0.75f),
                                       FrameAt(0.95f)}));
    EXPECT_EQ(f.shooter->activeBullets, 0);
    EXPECT_FLOAT_EQ(f.shooter->velRecarga, 0);

    // The reload starts on the next frame and the sixth shot leaves on the frame it completes.
    f.world.Step();
    EXPECT_GT(f.shooter->velRecarga, 0);
    int reloadFrames = 1;
    while (f.shooter->activeBullets == 0 && reloadFrames < 100) {
        f.world.Step();
        ++reloadFrames;
    }
    EXPECT_EQ(f.shooter->activeBullets, 4) << "refilled and fired in the same frame";
    // The tolerance accepts a reload from 1 s up to 1 s plus two frames, as both its start and its
    // end fall on whole frames.
    EXPECT_NEAR(reloadFrames * kFrame, 1.0f + kFrame, kFrame + 1e-4f);
}

TEST(ShootScript, CentredStickRestartsTheFirstShotDelay) {
    ShooterFixture f({MakeGun(0.2f, 5, 1.0f)});
    f.world.Step();
    f.WaitForFullMagazine();
    f.Aim({0, -1});
    f.world.Step(3);
    f.Aim({0, 0});
    f.world.Step();
    EXPECT_FALSE(f.shooter->isShooting);
    EXPECT_FLOAT_EQ(f.shooter->shootCounter, ShootScript::kFirstShotDelay);
    f.Aim({0.3f, 0});
    // If the three frames aimed earlier still counted, the shot would leave before the full 0.15
    // s.
    EXPECT_EQ(f.ShotFrames(FrameAt(0.15f)).back(), FrameAt(0.15f));
}

TEST(ShootScript, ChargeGunFiresOnTheFirstTickAfterTheChargeTime) {
    ShooterFixture f({MakeGun(0.2f, 5, 1.0f, 0.5f)});
    f.world.Step();
    f.WaitForFullMagazine();
    f.Aim({1, 0});
    // Ticks at 0.15, 0.35, 0.55 s: the charge of 0.5 s is first reached at the third.
    const std::vector<int> shots = f.ShotFrames(FrameAt(1.15f));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], FrameAt(0.55f));
    // After the shot at 0.55 s the ticks at 0.75 and 0.95 s find a charge of only 0.2 and 0.4 s;
    // the one at 1.15 s finds 0.6 s.
    EXPECT_EQ(shots[1], FrameAt(1.15f)) << "the charge starts again after each shot";
    EXPECT_EQ(f.shooter->cargaTiro, 0);
}

TEST(ShootScript, LettingGoResetsTheChargeAndReloadingFreezesIt) {
    ShooterFixture f({MakeGun(0.2f, 5, 1.0f, 0.5f)});
    f.world.Step();
    f.WaitForFullMagazine();
    f.Aim({0, 1});
    f.world.Step(6);
    EXPECT_NEAR(f.shooter->cargaTiro, 6 * kFrame, 1e-4f);
    f.Aim({0, 0});
    f.world.Step();
    EXPECT_EQ(f.shooter->cargaTiro, 0);

    f.Aim({0, 1});
    f.world.Step(3);
    f.shooter->activeBullets = 0;  // empty: a reload begins
    f.world.Step();
    // The value is taken after the frame that starts the reload, so only frames spent reloading
    // are compared.
    const float held = f.shooter->cargaTiro;
    f.world.Step(10);
    EXPECT_GT(f.shooter->velRecarga, 0);
    EXPECT_EQ(f.shooter->cargaTiro, held);
}

TEST(ShootScript, NothingAdvancesWhileThePlayerCannotMove) {
    ShooterFixture f({MakeGun(0.2f, 5, 1.0f, 0.5f)});
    f.world.Step();
    // The reload is read after one step and must keep exactly this value through the 45 blocked
    // frames.
    const float reload = f.shooter->velRecarga;
    Singleton::Instance().SetCanMove(false);
    f.Aim({1, 1});
    f.world.Step(45);
    EXPECT_EQ(f.shooter->velRecarga, reload);
    EXPECT_EQ(f.shooter->activeBullets, 0);
    EXPECT_EQ(f.shooter->cargaTiro, 0);
    EXPECT_EQ(f.shooter->ibullet, 0);
    EXPECT_TRUE(Log::Contains("ArmaActual: 0")) << "the current gun is logged whatever CanMove is";
}

TEST(ShootScript, PoolHoldsFifteenBulletsAndFiresOnlyTheFirstFourteen) {
    // Short-lived bullets come back to the pool before their turn comes round again.
    ShooterFixture f({MakeGun(0.1f, 40, 0.5f)}, 0.05f);
    f.world.Step();
    ASSERT_EQ(f.shooter->Bullets.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        GameObject* b = f.shooter->Bullets[i].get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->name(), "bullet" + std::to_string(i));
        EXPECT_FALSE(b->activeSelf());
    }
    f.WaitForFullMagazine();
    f.Aim({1, 0});
    std::set<std::string> fired;
    int shots = 0;
    for (int frame = 0; frame < 30 * 4; ++frame) {
        f.world.Step();
        // The pool is looked at after every frame because a bullet lives only 0.05 s and would be
        // missed by a check at the end.
        for (const auto& b : f.shooter->Bullets) {
            if (b->activeSelf()) fired.insert(b->name());
        }
        shots = 40 - f.shooter->activeBullets;
    }
    // Twenty shots are more than the pool holds, so the index has wrapped and bullet14 is absent
    // because it is skipped, not because the run was short.
    ASSERT_GE(shots, 20);
    EXPECT_EQ(fired.size(), 14u);
    EXPECT_EQ(fired.count("bullet14"), 0u);
}

TEST(ShootScript, TheTutorialAlwaysTakesTheFirstGun) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Random::InitState(seed);
        ShooterFixture f({MakeGun(0.2f, 5, 1), MakeGun(0.3f, 6, 1), MakeGun(0.4f, 7, 1)}, 5, /*tuto=*/true);
        // This must come after the fixture, which resets the Singleton, and before the first step,
        // which draws the gun and moves the old index 2 into WeaponType.
        Singleton::Instance().SetActualWeapon(2);
        f.world.Step();
        EXPECT_EQ(f.shooter->ran, 0);
        EXPECT_EQ(f.shooter->ActualWeapon, f.shooter->Weapons[0]);
        EXPECT_EQ(Singleton::Instance().ActualWeapon(), 0);
        EXPECT_EQ(Singleton::Instance().WeaponType(), 2) << "the value before the draw";
    }
}

TEST(ShootScript, TheDrawReachesEveryGun) {
    std::set<int> drawn;
    // The seeds are fixed, so the set of drawn guns is the same on every run.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        ShooterFixture f({MakeGun(0.2f, 5, 1), MakeGun(0.3f, 6, 1), MakeGun(0.4f, 7, 1)});
        f.world.Step();
        ASSERT_GE(f.shooter->ran, 0);
        ASSERT_LT(f.shooter->ran, 3);
        EXPECT_EQ(Singleton::Instance().ActualWeapon(), f.shooter->ran);
        EXPECT_EQ(f.shooter->ActualWeapon, f.shooter->Weapons[f.shooter->ran]);
        drawn.insert(f.shooter->ran);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST(ShootScript, WeaponChangeRefillsStopsTheReloadAndRetypesThePool) {
    ShooterFixture f({MakeGun(0.2f, 5, 1.0f)});
    f.world.Step(3);
    ASSERT_GT(f.shooter->velRecarga, 0);
    // Index 1 selects TypeB from the template's actualBullet list; the choice must be stored
    // before the change reads it.
    Singleton::Instance().SetActualBullet(1);
    f.shooter->ChangeWepon();
    EXPECT_EQ(f.shooter->activeBullets, 5);
    EXPECT_EQ(f.shooter->velRecarga, 0);
    EXPECT_EQ(f.shooter->ibullet, 0);
    // A slot other than the first shows that the retyping goes beyond the next bullet to fire.
    auto* b = f.shooter->Bullets[3]->GetComponent<BulletBehavior>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bullet->damage, 42);
    EXPECT_EQ(b->bullet->name, "TypeB");
    // The old display name beside the new damage shows that single fields were copied into the
    // bullet, not the whole type swapped.
    EXPECT_EQ(b->bullet->bulletName, "TestBullet") << "the display name is not copied";
}

}  // namespace
}  // namespace rezo

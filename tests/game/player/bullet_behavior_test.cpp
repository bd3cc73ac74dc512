// The pooled bullet: flight time and the impact phase, bounces, homing, gravity, the contact's
// hurt, push and status effects with their rolls, taking a new type, and the passive operations.
#include "game/player/bullet_behavior.h"

#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_builder.h"
#include "game/core/i_altered_effects.h"
#include "game/core/i_damageable.h"
#include "game/core/singleton.h"
#include "game/templates/bullet_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace rezo {
namespace {

// Checks a pooled bullet in three ways: launched in a stepped world, struck by contacts the test
// builds itself, and given new types or passive effects without flying. MakeType returns a
// complete type in which a test then changes a few fields; Pooled makes a bullet from it that
// launches when activated. Target records hurts, pushes and effects in the order they arrive, so
// whole lists can be compared. The chosen bullet, extra damage, cinematic flag and passive slots
// live in the shared run state, which the fixture clears around each test.
Bullet MakeType(const std::string& name) {
    Bullet b;
    b.name = name;
    b.bulletName = name;
    b.speed = 10;
    b.damage = 10;
    b.knockback = 4;
    b.lifeTime = 5;
    b.hitRadio = 0.1f;
    b.mesh = std::make_shared<Mesh>(Primitives::Sphere(0.1f, 8, 6));
    b.material = MakeMaterial("Rezo/Unlit", Color::white, name);
    b.trailMaterial = MakeMaterial("Rezo/Particle", Color::white, name + "Trail");
    for (MaterialRef* m : {&b.poisonMaterial, &b.absortionMaterial, &b.freezeMaterial, &b.fireMaterial,
                           &b.electricMaterial}) {
        *m = MakeMaterial("Rezo/Unlit", Color::white, name + "Effect");
    }
    return b;
}

// Records what a bullet does to it.
class Target : public Behaviour, public IDamageable, public IAlteredEffects {
public:
    std::vector<float> hurts;
    std::vector<float> pushes;  // the push forces
    Vec3 lastPush{0, 0, 0};
    std::vector<std::string> effects;
    // Both poison values start at -1, which none of the poisonings here passes, so a value left
    // unset cannot be taken for a recorded one.
    float poisonDamage = -1;
    int poisonTimes = -1;

    void Hurt(float Damage) override { hurts.push_back(Damage); }
    void EnableKnockback(Vec3 direction, float time, float force) override {
        lastPush = direction;
        pushes.push_back(force);
        // Sits inside the recorder, so a push with another time fails any test that uses a Target,
        // even one that never looks at pushes.
        EXPECT_EQ(time, 5);
    }
    void Poisoned(float damage, int times) override {
        effects.push_back("poison");
        poisonDamage = damage;
        poisonTimes = times;
    }
    void LifeAbsortion(float) override { effects.push_back("absortion"); }
    void Freeze(bool, float) override { effects.push_back("freeze"); }
    void Electric(float, float) override { effects.push_back("electric"); }
    void Burned(float, int) override { effects.push_back("fire"); }
};

// A bullet whose contact handler a test can call with a contact of its own making.
class ContactBullet : public BulletBehavior {
public:
    using BulletBehavior::OnCollisionEnter;
};

class BulletTest : public ::testing::Test {
protected:
    // Cleared before as well as after, so a bullet index, damage factor or cinematic flag set
    // elsewhere cannot change how a bullet behaves here.
    void SetUp() override { Singleton::SetInstance(nullptr); }
    void TearDown() override { Singleton::SetInstance(nullptr); }

    // A pooled bullet copy of `type`, launched along `direction` from `from` when activated.
    GameObject& Pooled(Bullet& type, Vec3 from, Vec3 direction, bool withMuzzle = true) {
        GameObject& muzzle = world.Create("Muzzle");
        muzzle.transform().SetPosition(from);
        muzzle.transform().SetRotation(LookRotation(direction));
        BulletTemplateDef def;
        // The bullet works through this pointer and makes no type of its own, so the caller's type
        // must stay alive while the world is stepped, and changes written through the bullet land
        // in it.
        def.bullet = &type;
        def.actualBullet = {&type};
        def.Enemies = LayerMask::Layer(LayerMask::NameToLayer("Enemy"));
        GameObject& b = Instantiate(*BulletTemplate(def), from, kIdentity);
        // Has to happen before the test activates the bullet, because the launch reads the muzzle
        // then. Left out, the bullet is shown but gets no impulse.
        if (withMuzzle) b.GetComponent<BulletBehavior>()->InitiealizeBullet(&muzzle.transform(), &muzzle.transform());
        return b;
    }

    testing::TestWorld world;
};

TEST_F(BulletTest, FliesForItsLifeTimeThenShowsItsImpactForASecond) {
    Bullet type = MakeType("Timed");
    type.lifeTime = 2;
    GameObject& b = Pooled(type, {0, 5, 0}, Dir3::forward);
    auto* behaviour = b.GetComponent<BulletBehavior>();
    world.Step();
    b.SetActive(true);
    EXPECT_TRUE(Log::Contains("Disparando"));
    // With a life of 2 s, the checks fall at 1.95 s still flying, 2.05 s stopped, 2.90 s still
    // showing the impact and 3.05 s gone, on either side of the changes at 2 s and 3 s.
    world.StepSeconds(1.95f);
    EXPECT_TRUE(behaviour->activeBullet);
    EXPECT_GT(Magnitude(behaviour->rigid->velocity()), 9.0f);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(behaviour->activeBullet);
    EXPECT_TRUE(b.activeSelf()) << "showing its impact";
    EXPECT_EQ(Magnitude(behaviour->rigid->velocity()), 0);
    world.StepSeconds(0.85f);
    EXPECT_TRUE(b.activeSelf());
    world.StepSeconds(0.15f);
    EXPECT_FALSE(b.activeSelf()) << "back in the pool";
}

TEST_F(BulletTest, ACinematicStopsAFlyingBulletOnTheNextFrame) {
    Bullet type = MakeType("Cinematic");
    GameObject& b = Pooled(type, {0, 5, 0}, Dir3::forward);
    b.SetActive(true);
    world.Step(5);
    ASSERT_TRUE(b.GetComponent<BulletBehavior>()->activeBullet);
    // The type's life is 5 s and only five frames have passed in open air, so neither time nor a
    // contact can be what stops the bullet on the next frame.
    Singleton::Instance().SetInCinematic(true);
    world.Step();
    EXPECT_FALSE(b.GetComponent<BulletBehavior>()->activeBullet);
}

TEST_F(BulletTest, LaunchImpulseIsForwardSpeedPlusUpForce) {
    Bullet type = MakeType("Lob");
    type.upForce = 3;
    GameObject& b = Pooled(type, {0, 5, 0}, Dir3::right);
    b.SetActive(true);
    world.Step();  // the launch waits one frame without a pre-effect
    // The muzzle looks along +x, so speed 10 gives x and upForce 3 gives y. The upward part is
    // added to the forward one and does not tilt or shorten it.
    const Vec3 v = b.GetComponent<BulletBehavior>()->rigid->velocity();
    EXPECT_NEAR(v.x, 10, 1e-3f);
    EXPECT_NEAR(v.y, 3, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
}

TEST_F(BulletTest, WithoutAMuzzleItIsShownButNotLaunched) {
    Bullet type = MakeType("Still");
    GameObject& b = Pooled(type, {0, 5, 0}, Dir3::forward, /*withMuzzle=*/false);
    b.SetActive(true);
    world.Step(3);
    auto* behaviour = b.GetComponent<BulletBehavior>();
    EXPECT_TRUE(behaviour->activeBullet);
    EXPECT_EQ(Magnitude(behaviour->rigid->velocity()), 0);
}

TEST_F(BulletTest, GravityAddsTheWholeFallEveryPhysicsStep) {
    Bullet type = MakeType("Falling");
    // No launch speed, so whatever velocity is read afterwards comes from the fall alone.
    type.speed = 0;
    type.useGravity = true;
    type.gravityForce = 0.5f;
    GameObject& b = Pooled(type, {0, 50, 0}, Dir3::forward);
    b.SetActive(true);
    world.Step(3);  // 100 ms: five physics steps
    // Each physics step adds the full 9.81 x 0.5 = 4.905 without multiplying by the step time.
    // After 0.1 s that makes about 24.5 downwards, where ordinary gravity of the same strength
    // would give about 0.49, so a type's gravityForce has to be chosen with this in mind.
    EXPECT_NEAR(b.GetComponent<BulletBehavior>()->rigid->velocity().y, 5 * -9.81f * 0.5f, 1e-3f);
}

TEST_F(BulletTest, BouncesLevelAtItsSpeedOffAWallAt45DegreesAndHurtsWhatItTouches) {
    // A wall facing -x at x = 3; the bullet comes at it along (1, 0, 1).
    GameObject& wall = world.Create("Wall");
    wall.transform().SetPosition({3.5f, 1, 0});
    wall.AddComponent<BoxCollider>(Vec3(1, 4, 40));
    Target& target = wall.AddComponent<Target>();

    Bullet type = MakeType("Ricochet");
    type.bounce = true;
    type.lifeTime = 3;
    GameObject& b = Pooled(type, {0, 1, 0}, Normalized(Vec3(1, 0, 1)));
    auto* behaviour = b.GetComponent<BulletBehavior>();
    b.SetActive(true);
    // Stops on the frame of the first hurt so the velocity read below is the one just after the
    // bounce. Covering 3 units in x at 7.07 a second takes about 0.42 s, or 13 frames, well within
    // the 60.
    for (int i = 0; i < 60 && target.hurts.empty(); ++i) world.Step();
    ASSERT_EQ(target.hurts.size(), 1u);

    const Vec3 v = behaviour->rigid->velocity();
    // Speed 10 along the diagonal is 7.07 in x and in z. The wall faces -x, so x changes sign, z
    // is kept and the speed stays 10.
    EXPECT_NEAR(v.x, -10 / std::sqrt(2.0f), 0.05f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
    EXPECT_NEAR(v.z, 10 / std::sqrt(2.0f), 0.05f);
    EXPECT_GT(glm::dot(b.transform().forward(), Normalized(Vec3(-1, 0, 1))), 0.999f);
    EXPECT_TRUE(behaviour->activeBullet) << "a bouncing bullet stops only by time";
    EXPECT_EQ(target.pushes, (std::vector<float>{4}));
    world.Step(10);
    EXPECT_TRUE(behaviour->activeBullet);
    // Ten more frames show that it really left the wall: it is still on the near side of the face
    // at x = 3.
    EXPECT_LT(b.transform().position().x, 3.0f);
}

struct HomingCase {
    float distance;
    float expectedSpeed;
};

class Homing : public BulletTest, public ::testing::WithParamInterface<HomingCase> {};

// Records the bullet's velocity right after its own physics step.
class VelocityProbe : public Behaviour {
public:
    Ref<BulletBehavior> bullet;
    std::vector<Vec3> velocities, positions;

protected:
    void FixedUpdate() override {
        // The probe is added to the world before a bullet is assigned to it, so it must cope with
        // having none.
        if (!bullet) return;
        velocities.push_back(bullet->rigid->velocity());
        positions.push_back(bullet->transform().position());
    }
};

TEST_P(Homing, SteersLevelAtHalfItsSpeedPerUnitOfDistance) {
    GameObject& enemy = world.Create("Enemy");
    enemy.SetLayer(LayerMask::NameToLayer("Enemy"));
    // Two units below the bullet, which starts at height 3, so the check that v.y is zero shows
    // the height difference being ignored. At equal heights it would prove nothing.
    enemy.transform().SetPosition({GetParam().distance, 1, 0});
    enemy.AddComponent<BoxCollider>(Vec3(0.2f));

    Bullet type = MakeType("Seeker");
    type.follow = true;
    type.rangeFollow = 10;
    // Without a muzzle there is no launch impulse, so the first step starts from rest.
    GameObject& b = Pooled(type, {0, 3, 0}, Dir3::forward, /*withMuzzle=*/false);
    b.SetActive(true);
    VelocityProbe& probe = world.Create("Probe").AddComponent<VelocityProbe>();
    probe.bullet = b.GetComponent<BulletBehavior>();
    world.Step();
    ASSERT_FALSE(probe.velocities.empty());
    // The table holds for the first step alone. A frame can hold two physics steps, and by the
    // second the bullet has moved closer and its speed has changed.
    const Vec3 v = probe.velocities.front();
    EXPECT_NEAR(v.x, GetParam().expectedSpeed, 1e-3f);
    EXPECT_EQ(v.y, 0) << "a homing bullet flies level";
    EXPECT_NEAR(v.z, 0, 1e-4f);
}

// Speed 10, halved, times the distance: 4 units give 20 and 1 unit gives 5. A homing bullet
// therefore slows down as it closes in.
INSTANTIATE_TEST_SUITE_P(Distances, Homing, ::testing::Values(HomingCase{4, 20}, HomingCase{1, 5}));

TEST_F(BulletTest, HomingIgnoresEnemiesOutOfRangeAndOtherLayers) {
    GameObject& far = world.Create("FarEnemy");
    far.SetLayer(LayerMask::NameToLayer("Enemy"));
    // At 12 units this enemy is just outside the range of 10, while the wall below is well inside
    // at 2 units but on another layer. Each fails one of the two conditions.
    far.transform().SetPosition({12, 3, 0});
    far.AddComponent<BoxCollider>(Vec3(0.2f));
    GameObject& wall = world.Create("NearWall");
    wall.SetLayer(LayerMask::NameToLayer("Wall"));
    wall.transform().SetPosition({2, 3, 0});
    wall.AddComponent<BoxCollider>(Vec3(0.2f));

    Bullet type = MakeType("Seeker");
    type.follow = true;
    type.rangeFollow = 10;
    GameObject& b = Pooled(type, {0, 3, 0}, Dir3::forward, false);
    b.SetActive(true);
    world.Step();
    // Without a muzzle there is no launch impulse, so an exact zero means that no steering
    // happened at all.
    EXPECT_EQ(Magnitude(b.GetComponent<BulletBehavior>()->rigid->velocity()), 0);
}

// ---- contacts, called directly with a contact of the test's making ----

class ContactTest : public BulletTest {
protected:
    // Assembled by hand instead of through Pooled, because the contact handler can be called from
    // a test only on ContactBullet. These bullets are never given a muzzle, and the tests set the
    // roll themselves where it matters.
    ContactBullet& MakeBullet(Bullet& type) {
        GameObject& o = world.Create("bullet0");
        o.AddComponent<Rigidbody>();
        o.AddComponent<SphereCollider>(0.1f);
        o.AddComponent<MeshRenderer>(type.mesh, type.material);
        auto& b = o.AddComponent<ContactBullet>();
        b.bullet = &type;
        return b;
    }
    // Fills in the struck object, its transform and one contact with a normal along -x. The other
    // fields keep their defaults, so a handler that starts reading more of the contact needs them
    // set here.
    Collision ContactWith(GameObject& struck) {
        Collision c;
        c.gameObject = &struck;
        c.transform = &struck.transform();
        ContactPoint p;
        p.normal = {-1, 0, 0};
        c.contacts.push_back(p);
        return c;
    }
};

struct RollCase {
    int fireRoll;
    bool poisons;
};

class PoisonAndFire : public ContactTest, public ::testing::WithParamInterface<RollCase> {};

// The bullet keeps one roll, in probability, and each effect's roll at launch overwrites the one
// before. At contact poison is therefore judged by the roll made for fire: with a chance of 30, a
// leftover 30 poisons and 31 does not, whatever poison itself had rolled.
TEST_P(PoisonAndFire, PoisonAppliesExactlyWhenTheFireRollWasAtMostItsChance) {
    Bullet type = MakeType("PoisonFire");
    type.bulletPoisoned = true;
    type.poisonPorcentage = 30;
    type.fireBullet = true;
    type.firePorcentage = 100;
    ContactBullet& bullet = MakeBullet(type);
    GameObject& enemy = world.Create("Enemy");
    Target& target = enemy.AddComponent<Target>();
    Singleton::Instance().SetExtraDamage(1.25f);

    bullet.probability = GetParam().fireRoll;  // what the launch's last roll (fire) left
    bullet.OnCollisionEnter(ContactWith(enemy));
    std::vector<std::string> expected;
    if (GetParam().poisons) expected.push_back("poison");
    expected.push_back("fire");
    EXPECT_EQ(target.effects, expected);
    EXPECT_EQ(target.hurts, (std::vector<float>{10})) << "the hit itself is not multiplied by ExtraDamage";
    if (GetParam().poisons) {
        // The poison takes a tenth of the damage after the extra factor: 10 x 1.25 x 0.1 = 1.25,
        // five times over. The direct hit stays at 10.
        EXPECT_FLOAT_EQ(target.poisonDamage, 10 * 1.25f * 0.1f);
        EXPECT_EQ(target.poisonTimes, 5);
    }
    EXPECT_FALSE(bullet.activeBullet) << "a bullet that does not bounce stops at its first contact";
}

// 30 and 31 pin the edge, showing that a roll equal to the chance still counts; 0 and 100 cover
// the ends. Fire has a chance of 100, so it is expected in all four cases.
INSTANTIATE_TEST_SUITE_P(Rolls, PoisonAndFire,
                         ::testing::Values(RollCase{0, true}, RollCase{30, true}, RollCase{31, false},
                                           RollCase{100, false}));

TEST_F(ContactTest, TheLaunchRollsEveryEffectAndTheFireLookAlwaysShows) {
    Bullet type = MakeType("PoisonFire");
    type.bulletPoisoned = true;
    type.poisonPorcentage = 30;
    type.fireBullet = true;
    type.firePorcentage = 100;
    type.fireMaterial = MakeMaterial("Rezo/Unlit", Color(1, 0.5f, 0), "FireLook");
    std::set<int> rolls;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // A fixed seed per launch makes the rolls repeatable from run to run, while twelve
        // different seeds give them room to differ.
        Random::InitState(seed);
        GameObject& b = Pooled(type, {0, 5, 0}, Dir3::forward);
        b.SetActive(true);
        auto* behaviour = b.GetComponent<BulletBehavior>();
        // No frame is stepped between activation and this read, so the roll and the material must
        // both be set while the bullet is being activated.
        EXPECT_GE(behaviour->probability, 0);
        EXPECT_LE(behaviour->probability, 100);
        rolls.insert(behaviour->probability);
        EXPECT_EQ(b.GetComponent<MeshRenderer>()->sharedMaterial(), type.fireMaterial);
    }
    // Twelve launches may repeat a number by chance, so more than six different ones is enough; a
    // roll made once and kept would give a single value.
    EXPECT_GT(rolls.size(), 6u) << "each launch rolls anew";
}

TEST_F(ContactTest, EveryEffectCallsItsOperationWhenItsChanceIsFull) {
    Bullet type = MakeType("All");
    type.bulletPoisoned = type.lifeAbsortionBullet = type.freezeBullet = type.fireBullet = type.electricBullet = true;
    type.poisonPorcentage = type.absortionPorcentage = type.freezePorcentage = type.firePorcentage =
        type.electricPorcentage = 100;
    ContactBullet& bullet = MakeBullet(type);
    GameObject& enemy = world.Create("Enemy");
    Target& target = enemy.AddComponent<Target>();
    // The highest roll there is, so an effect passes only because its chance is 100 and the
    // comparison includes equality.
    bullet.probability = 100;
    bullet.OnCollisionEnter(ContactWith(enemy));
    // The list also fixes the order of the calls, with electric before fire although the flags
    // above are set the other way round.
    EXPECT_EQ(target.effects, (std::vector<std::string>{"poison", "absortion", "freeze", "electric", "fire"}));
}

TEST_F(ContactTest, HurtsAnAncestorButLaysEffectsOnlyOnAStruckObjectThatTakesThem) {
    Bullet type = MakeType("PoisonSure");
    type.bulletPoisoned = true;
    type.poisonPorcentage = 100;
    ContactBullet& bullet = MakeBullet(type);
    bullet.transform().SetPosition({0, 1, 0});
    GameObject& enemy = world.Create("Enemy");
    enemy.transform().SetPosition({3, 1, 0});
    Target& target = enemy.AddComponent<Target>();
    // The arm has no Target of its own. The hurt and the push are looked up through its parents
    // and reach the enemy, while effects are looked for on the struck object itself and find
    // nothing.
    GameObject& arm = GameObject::CreateChild("Arm", enemy.transform());
    bullet.OnCollisionEnter(ContactWith(arm));
    EXPECT_EQ(target.hurts.size(), 1u);
    // The arm is at its parent's place, so the direction is (3, 1, 0) minus (0, 1, 0) = (3, 0, 0).
    // Its length grows with the distance between the two, which a receiver has to allow for.
    EXPECT_NEAR(target.lastPush.x, 3, 1e-4f) << "struck minus bullet, not normalised";
    EXPECT_TRUE(target.effects.empty());
}

TEST_F(ContactTest, AnObjectWithoutTheInterfacesOnlyStopsTheBullet) {
    Bullet type = MakeType("Plain");
    ContactBullet& bullet = MakeBullet(type);
    GameObject& rock = world.Create("Rock");
    bullet.OnCollisionEnter(ContactWith(rock));
    EXPECT_FALSE(bullet.activeBullet);
    bullet.DisableBullet();  // a second stop does nothing
    // Just past the one second for which a stopped bullet shows its impact; after that it switches
    // itself off.
    world.StepSeconds(1.05f);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
}

// ---- taking a type ----

TEST_F(BulletTest, AnEnemyBulletTakesItsOwnTypeAndCopiesNothing) {
    Bullet mine = MakeType("EnemyOrb");
    mine.enemyBullet = true;
    Bullet own = MakeType("EnemyOwn");
    own.damage = 77;
    Bullet player = MakeType("PlayerType");
    player.damage = 5;
    GameObject& o = world.Create("EnemyBullet");
    auto& b = o.AddComponent<BulletBehavior>();
    b.bullet = &mine;
    b.actualBullet = {&own, &player};
    // Points the run state at the player's type, so ending up with entry 0 shows that an enemy
    // bullet ignores this choice.
    Singleton::Instance().SetActualBullet(1);
    b.SeleccionarBala();
    // The pointer itself moves to entry 0 and no fields are copied. A player bullet does the
    // reverse: it keeps its pointer and has the contents overwritten.
    EXPECT_EQ(b.bullet, &own);
    EXPECT_EQ(mine.damage, 10) << "the former type is left alone";
    EXPECT_EQ(own.damage, 77);
    EXPECT_TRUE(Log::Contains("Primer bullet en entrar: EnemyOrb (Bullet)"));
    EXPECT_TRUE(Log::Contains("Es bala enemigo o beetle"));
}

TEST_F(BulletTest, APlayerBulletCopiesTheRunStatesTypeIntoItsAsset) {
    Bullet asset = MakeType("PistolRound");
    Bullet frost = MakeType("Frost");
    frost.bulletName = "Frost display";
    frost.damage = 3;
    frost.freezeBullet = true;
    frost.freezePorcentage = 40;
    frost.enemyBullet = false;
    frost.trailMaterial = MakeMaterial("Rezo/Particle", Color(0, 1, 1), "FrostTrail");
    GameObject& o = Instantiate(*BulletTemplate({"PlayerBullet", &asset, {&asset, &frost}}));
    auto* b = o.GetComponent<BulletBehavior>();
    Singleton::Instance().SetActualBullet(1);
    b->SeleccionarBala();
    // Comes after the type is taken, since the trail and mesh materials checked below must be
    // those of the new type.
    b->BulletAspect();
    EXPECT_EQ(b->bullet, &asset) << "the asset itself is overwritten";
    // The copy replaces name but leaves bulletName, so the asset now carries parts of both types.
    // Every bullet that points at the same asset sees the change, not just this one.
    EXPECT_EQ(asset.name, "Frost");
    EXPECT_EQ(asset.bulletName, "PistolRound");
    EXPECT_EQ(asset.damage, 3);
    EXPECT_TRUE(asset.freezeBullet);
    EXPECT_EQ(asset.freezePorcentage, 40);
    EXPECT_EQ(o.GetComponent<TrailRenderer>()->sharedMaterial(), frost.trailMaterial);
    EXPECT_EQ(o.GetComponent<MeshRenderer>()->sharedMaterial(), frost.material);
    EXPECT_TRUE(Log::Contains("Es otra bala culera: PistolRound (Bullet)"));
}

// ---- passives ----

struct PassiveCase {
    int numPaiva;
    // Pointers to members let a single test body read whichever flag and chance belong to the
    // passive number of the case.
    bool Bullet::*flag;
    float Bullet::*porcentage;
};

class Passive : public BulletTest, public ::testing::WithParamInterface<PassiveCase> {};

TEST_P(Passive, GrantsTheEffectAndOnlyRaisesItsChance) {
    Bullet type = MakeType("Passive");
    GameObject& o = world.Create("bullet");
    auto& b = o.AddComponent<BulletBehavior>();
    b.bullet = &type;
    b.AddPasiveEffects(GetParam().numPaiva, 40);
    EXPECT_TRUE(type.*GetParam().flag);
    EXPECT_EQ(type.*GetParam().porcentage, 40);
    // The second grant is weaker: 25 after 40 leaves 40. Chances are neither added up nor replaced
    // by the latest, so the order of grants does not matter.
    b.AddPasiveEffects(GetParam().numPaiva, 25);
    EXPECT_EQ(type.*GetParam().porcentage, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, Passive,
    ::testing::Values(PassiveCase{1, &Bullet::bulletPoisoned, &Bullet::poisonPorcentage},
                      PassiveCase{2, &Bullet::lifeAbsortionBullet, &Bullet::absortionPorcentage},
                      PassiveCase{3, &Bullet::freezeBullet, &Bullet::freezePorcentage},
                      PassiveCase{4, &Bullet::fireBullet, &Bullet::firePorcentage},
                      PassiveCase{5, &Bullet::electricBullet, &Bullet::electricPorcentage}));

TEST_F(BulletTest, AnUnknownPassiveGrantsNothingAndSlotsAreClaimedInOrder) {
    Bullet type = MakeType("Passive");
    GameObject& o = world.Create("bullet");
    auto& b = o.AddComponent<BulletBehavior>();
    b.bullet = &type;
    // Passives are numbered 1 to 5, so 6 is the first number past the end and must leave every
    // flag as it was.
    b.AddPasiveEffects(6, 90);
    EXPECT_FALSE(type.bulletPoisoned || type.lifeAbsortionBullet || type.freezeBullet || type.fireBullet ||
                 type.electricBullet);

    Singleton& run = Singleton::Instance();
    // Slot 0 is taken beforehand, so the first call below claims slot 1, the second claims slot 2,
    // and the third finds nothing free and changes nothing.
    run.SetPasivas(0, true);
    b.CheckStockDisponobility();
    EXPECT_TRUE(run.GetPasivas(1));
    EXPECT_FALSE(run.GetPasivas(2));
    b.CheckStockDisponobility();
    b.CheckStockDisponobility();  // all taken: nothing changes
    EXPECT_TRUE(run.GetPasivas(0) && run.GetPasivas(1) && run.GetPasivas(2));
}

}  // namespace
}  // namespace rezo

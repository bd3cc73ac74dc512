// The melee robot: its status effects, their guard and their sounds, the electric chain, death
// and dissolve, detection, the strike range and the damage it does by touching.
#include "tests/support/test_world.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/template.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"

#include "game/core/my_tags.h"
#include "game/core/singleton.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/room_script.h"
#include "game/enemies/enemy_robot_behavior.h"
#include "game/templates/enemies/robot_template.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace rezo {
namespace {

// Puts template-built robots into a bare world, calls their public effect, damage and push
// methods, steps time and reads back life, materials, flags and positions. Most tests use a robot
// whose entry has been cut short, because a fresh one stands still until its entry ends. Some
// results are checked straight after a call, to show they happen inside it, and others after a
// step or a stretch of time, because they belong to running effects or AI ticks. Robots that are
// not meant to touch are spaced apart, as a bump costs them life.
class RobotTest : public ::testing::Test {
protected:
    // Cleared before and after each test, so that no instance carries over from one test to the
    // next.
    void SetUp() override { Singleton::SetInstance(nullptr); }
    void TearDown() override { Singleton::SetInstance(nullptr); }

    EnemyRobotBehavior& MakeRobot(Vec3 at, float life = 500) {
        GameObject& o = Instantiate(*RobotTemplate(), at, kIdentity);
        auto& robot = *o.GetComponent<EnemyRobotBehavior>();
        // Set before the first step. The life bar later reads as a share of this value: 80 left of
        // 100 shows 0.8.
        robot.life = life;
        return robot;
    }
    // A robot past its entry, so its AI runs from the next tick.
    EnemyRobotBehavior& MakeAwakeRobot(Vec3 at, float life = 500) {
        EnemyRobotBehavior& robot = MakeRobot(at, life);
        world.Step();
        // The call that ends the entry animation, made by hand. Without it a robot would count as
        // attacking for its first second or so and the AI tests would have to wait.
        robot.DeactivateAtacking();
        return robot;
    }
    GameObject& MakePlayer(Vec3 at) {
        GameObject& p = world.Create("Player");
        p.SetTag("Player");
        p.SetLayer(LayerMask::NameToLayer("Player"));
        p.transform().SetPosition(at);
        RigidbodyDef def;
        def.isKinematic = true;
        def.useGravity = false;
        p.AddComponent<Rigidbody>(def);
        p.AddComponent<SphereCollider>(0.3f);
        return p;
    }
    MaterialRef Shape(EnemyRobotBehavior& robot) { return robot.enemyShape->sharedMaterial(); }
    float Bar(EnemyRobotBehavior& robot) { return robot.fillDirection->fillAmount; }

    testing::TestWorld world;
};

TEST_F(RobotTest, GuardLetsOnlyOnePoisonBurnOrFreezeRunAtATime) {
    EnemyRobotBehavior& robot = MakeAwakeRobot({50, 0, 50}, 100);
    // Five ticks of 4 take 100 down to 80. If the second poison ran too, life would end at 60.
    robot.Poisoned(4, 5);
    robot.Poisoned(4, 5);      // lost: the first poison holds the guard
    robot.Freeze(true, 2.5f);  // lost too
    world.Step();
    EXPECT_TRUE(robot.altered);
    EXPECT_FALSE(robot.frozen()) << "a robot frozen while poisoned is not frozen";
    EXPECT_EQ(Shape(robot), robot.poisonedMaterial);
    world.StepSeconds(3.2f);
    EXPECT_FLOAT_EQ(robot.life, 80) << "only the first poison's five ticks";
    EXPECT_FALSE(robot.altered);
    EXPECT_EQ(Shape(robot), robot.standarMaterial);

    // With the guard free a freeze takes, and a thawed robot walks at 2 whatever it had.
    robot.speed = 7;
    robot.Freeze(true, 0.5f);
    world.Step();
    EXPECT_TRUE(robot.frozen());
    EXPECT_FLOAT_EQ(robot.speed, 0);
    robot.Burned(1, 3);  // lost while frozen
    // Just past the half second of freeze. Life still at 80 afterwards shows that the refused burn
    // was dropped, not put off until the thaw.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(robot.frozen());
    EXPECT_FLOAT_EQ(robot.speed, 2);
    EXPECT_FLOAT_EQ(robot.life, 80);
}

TEST_F(RobotTest, PoisonWithNoTicksSetsAndClearsTheGuardAtOnce) {
    EnemyRobotBehavior& robot = MakeAwakeRobot({50, 0, 50}, 100);
    robot.Poisoned(10, 0);
    // Even with no ticks to run, the effect has to release the guard and put the standard material
    // back, or later effects would be locked out.
    world.Step();
    EXPECT_FALSE(robot.altered);
    EXPECT_FLOAT_EQ(robot.life, 100);
    EXPECT_EQ(Shape(robot), robot.standarMaterial);
}

TEST_F(RobotTest, PoisonToExactlyZeroLeavesItAliveUntilTheNextHit) {
    EnemyRobotBehavior& robot = MakeAwakeRobot({50, 0, 50}, 50);
    // Ten times five is exactly the life of 50. Death is tested in Hurt and not in the poison, so
    // the robot stays up at zero until something hits it.
    robot.Poisoned(10, 5);
    world.StepSeconds(3.2f);
    EXPECT_FLOAT_EQ(robot.life, 0);
    EXPECT_FLOAT_EQ(Bar(robot), 0) << "the bar is empty";
    EXPECT_FALSE(robot.die) << "status damage makes no death test";
    robot.Hurt(0.001f);
    EXPECT_TRUE(robot.die) << "the next hit of any strength kills";
}

TEST_F(RobotTest, ElectricChainsToEnemiesInItsSphereForHalfDamage) {
    EnemyRobotBehavior& caster = MakeAwakeRobot({0, 0, 0}, 100);
    EnemyRobotBehavior& near = MakeAwakeRobot({3, 0, 0}, 100);
    EnemyRobotBehavior& far = MakeAwakeRobot({20, 0, 0}, 100);
    world.Step();
    // The caster takes the full 20, and the robot 3 units away takes 10. The one 20 units away
    // lies outside the sphere and keeps its 100.
    caster.Electric(20, 5);
    world.Step();
    EXPECT_FLOAT_EQ(caster.life, 80);
    EXPECT_FLOAT_EQ(Bar(caster), 0.8f);
    EXPECT_FLOAT_EQ(near.life, 90) << "half the damage";
    EXPECT_FLOAT_EQ(Bar(near), 1) << "a chained enemy's bar waits for its next hit";
    EXPECT_FLOAT_EQ(far.life, 100);
    // Two points while one enemy is chained, back to a single point once the shock is over, when
    // the standard material returns as well.
    EXPECT_EQ(caster.electricLine->positionCount(), 2);
    EXPECT_EQ(Shape(caster), caster.electricMaterial);
    world.StepSeconds(0.15f);
    EXPECT_EQ(caster.electricLine->positionCount(), 1);
    EXPECT_EQ(Shape(caster), caster.standarMaterial);
}

TEST_F(RobotTest, ElectricOnARobotOffTheEnemyLayersDoesNothing) {
    EnemyRobotBehavior& robot = MakeAwakeRobot({0, 0, 0}, 100);
    robot.gameObject().SetLayer(LayerMask::NameToLayer("Default"));
    world.Step();
    robot.Electric(20, 5);
    // Longer than the 0.15 s in which a normal shock has come and gone, so a delayed effect would
    // show up too.
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(robot.life, 100);
}

struct EffectSoundCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the robot they are given.
    void (*apply)(EnemyRobotBehavior&);
    size_t sounds;
};
// Lets the test framework print a case by its name when a check fails.
std::ostream& operator<<(std::ostream& os, const EffectSoundCase& c) { return os << c.name; }

class RobotEffectSoundTest : public RobotTest, public ::testing::WithParamInterface<EffectSoundCase> {};

// Burn, freeze and absorption each sound once as they start; poison and the shock are silent.
TEST_P(RobotEffectSoundTest, SoundsOnceAsItStartsOrNotAtAll) {
    EnemyRobotBehavior& robot = MakeAwakeRobot({50, 0, 50});
    const size_t before = AudioEngine::Get().voiceCount();
    GetParam().apply(robot);
    // Read with no step after the call, so the sound has to start within the call itself. Taking
    // the difference leaves out voices that were already playing.
    EXPECT_EQ(AudioEngine::Get().voiceCount() - before, GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, RobotEffectSoundTest,
    ::testing::Values(EffectSoundCase{"Burned", [](EnemyRobotBehavior& r) { r.Burned(1, 3); }, 1},
                      EffectSoundCase{"Freeze", [](EnemyRobotBehavior& r) { r.Freeze(true, 1); }, 1},
                      EffectSoundCase{"LifeAbsortion", [](EnemyRobotBehavior& r) { r.LifeAbsortion(5); }, 1},
                      EffectSoundCase{"Poisoned", [](EnemyRobotBehavior& r) { r.Poisoned(1, 3); }, 0},
                      EffectSoundCase{"Electric", [](EnemyRobotBehavior& r) { r.Electric(1, 5); }, 0}),
    [](const ::testing::TestParamInfo<EffectSoundCase>& info) { return std::string(info.param.name); });

TEST_F(RobotTest, HurtFlashFadesByAStepPerTickAndStopsBelowZero) {
    EnemyRobotBehavior& robot = MakeAwakeRobot({50, 0, 50});
    MaterialRef flash = robot.materialMain->GetMaterial(1);
    robot.Hurt(1);
    EXPECT_FLOAT_EQ(robot.damageValue, 1);
    world.StepSeconds(0.15f);  // one AI tick: the hit-stop's frame holds scaled time still
    EXPECT_NEAR(flash->GetFloat("_FresnelPower"), 0.85f, 1e-4f);
    // Each tick takes off 0.15: 1, 0.85, 0.7, 0.55, 0.4, 0.25, 0.1, then -0.05. As 0.1 is still
    // above zero one more step is taken, so the fade ends just below zero and not at it.
    world.StepSeconds(2.0f);
    EXPECT_NEAR(robot.damageValue, -0.05f, 1e-4f) << "stops at the first value below zero";
    EXPECT_NEAR(flash->GetFloat("_FresnelPower"), -0.05f, 1e-4f);
}

TEST_F(RobotTest, DeathDissolvesAndEndsDeactivated) {
    EnemyRobotBehavior& robot = MakeAwakeRobot({0, 0, 0}, 100);
    // Given a visible value so that the 0 read later proves a reset by the death. The ordinary
    // flash fade would have ended at -0.05.
    robot.materialMain->GetMaterial(1)->SetFloat("_FresnelPower", 1);
    robot.ActivateHitBox();  // struck down mid-swing
    robot.Hurt(150);
    EXPECT_TRUE(robot.die);
    EXPECT_FALSE(robot.hitBox->activeSelf()) << "its blow goes with it, though the swing never ends";
    EXPECT_TRUE(robot.hurtEffect->isPlaying()) << "it breaks down in sparks";
    EXPECT_FALSE(robot.anim->enabled());
    EXPECT_EQ(robot.gameObject().tag(), "Untagged");
    EXPECT_TRUE(robot.rigid->isKinematic()) << "ragdoll state";
    const float before = robot.life;
    robot.Hurt(50);
    EXPECT_FLOAT_EQ(robot.life, before) << "a dead robot ignores hits";
    // The death is sampled at three moments: at 1.4 s the body is still there, at 2.4 s it is part
    // way through the dissolve, and by 4.4 s it has been switched off.
    world.StepSeconds(1.4f);
    EXPECT_TRUE(robot.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(robot.materialMain->GetMaterial(1)->GetFloat("_FresnelPower"), 0);
    world.StepSeconds(1.0f);
    EXPECT_EQ(robot.materialMain->sharedMaterial(), robot.disolveMat);
    // The arm is a renderer of its own and dissolves with the body, level for level.
    Renderer* arm = robot.transform().Find("Body/ArmR")->gameObject().GetComponent<Renderer>();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->sharedMaterial(), robot.disolveMat);
    // Each renderer has a property block of its own, so sharing a material does not prove that the
    // levels match. Both blocks are read and compared.
    MaterialPropertyBlock armBlock, bodyBlock;
    arm->GetPropertyBlock(armBlock);
    robot.materialMain->GetPropertyBlock(bodyBlock);
    EXPECT_GT(bodyBlock.GetFloat("_Level"), 0.0f);
    EXPECT_FLOAT_EQ(armBlock.GetFloat("_Level"), bodyBlock.GetFloat("_Level"));
    // One frame's time per 0.05 s step: at 30 frames a second the level needs 30 steps.
    world.StepSeconds(2.0f);
    EXPECT_FALSE(robot.gameObject().activeSelf());
}

TEST_F(RobotTest, EachDeathLeavesTheRoomListAtOnceEmptyingItAtTheLast) {
    GameObject& room = world.Create("Room");
    auto& generator = room.AddComponent<EnemiesGenerator>();
    GameObject& other = world.Create("NotInTheRoom");
    std::vector<EnemyRobotBehavior*> robots;
    for (int i = 0; i < 2; ++i) {
        GameObject& o = Instantiate(*RobotTemplate(), &room.transform());
        o.transform().SetPosition({10.0f * static_cast<float>(i), 0, 30});
        // The list is filled by hand. A dying robot reaches it through its parent, so the robots
        // must be children of the object that holds the generator.
        generator.EnemiesInRoom().emplace_back(o);
        robots.push_back(o.GetComponent<EnemyRobotBehavior>());
    }
    EnemyRobotBehavior& loner = MakeRobot({0, 0, -30});
    world.Step();
    EXPECT_FALSE(RemoveFromRoomEnemies(other, loner.gameObject()))
        << "a parent without a generator keeps no list";
    loner.Hurt(1000);  // no parent: the rest of the death runs
    EXPECT_TRUE(loner.die);

    robots[0]->Hurt(1000);
    // No step has run since the hit, so the removal happens inside Hurt. One entry left also shows
    // that the loner's death took nothing from this list.
    EXPECT_EQ(generator.EnemiesInRoom().size(), 1u) << "left at the death, not after the dissolve";
    robots[1]->Hurt(1000);
    EXPECT_TRUE(generator.EnemiesInRoom().empty());
}

TEST_F(RobotTest, TheRoomsDoorsOpenInTheFrameOfTheLastRobotsDeath) {
    GameObject& room = world.Create("Room");
    room.SetTag(MyTags::ROOM_TAG);
    auto& script = room.AddComponent<RoomScript>();
    auto& generator = room.AddComponent<EnemiesGenerator>();
    GameObject& door = GameObject::CreateChild("Door", room.transform());
    script.doorsInRoom.emplace_back(door);
    std::vector<EnemyRobotBehavior*> robots;
    for (int i = 0; i < 2; ++i) {
        GameObject& o = Instantiate(*RobotTemplate(), &room.transform());
        o.transform().SetPosition({10.0f * static_cast<float>(i), 0, 30});
        generator.EnemiesInRoom().emplace_back(o);
        robots.push_back(o.GetComponent<EnemyRobotBehavior>());
    }
    GameObject& sensor = GameObject::CreateChild("Sensor", room.transform());
    auto& doors = sensor.AddComponent<DoorSystem>();
    doors.room = &script;
    world.Step();
    // Set by hand after the first step, in place of a player crossing the sensor. The door system
    // opens the doors only from this closed state with the room's list empty.
    doors.doorsClosed = true;  // the player has walked in

    robots[0]->Hurt(1000);
    world.Step();
    EXPECT_TRUE(door.activeSelf()) << "one robot still fights";
    robots[1]->Hurt(1000);
    // Hurt has emptied the list already, but the door object stays active until the door system
    // gets its turn in the next step.
    EXPECT_TRUE(door.activeSelf());
    world.Step();
    EXPECT_FALSE(door.activeSelf()) << "open in the frame of the last death, not after the dissolve";
    EXPECT_TRUE(robots[1]->gameObject().activeSelf()) << "still dissolving";
}

TEST_F(RobotTest, DetectionRadiusGrowsByFivePerHitAndIsAtLeastSixOnceSeen) {
    MakePlayer({4.5f, 0, 0});
    EnemyRobotBehavior& robot = MakeAwakeRobot({0, 0, 0});
    robot.ratioDetect = 3;
    world.StepSeconds(0.3f);
    EXPECT_FALSE(robot.hasTarget()) << "a designed radius of 3 misses a player 4.5 away";
    // Now 2.5 away, inside the radius of 3. Seeing the player lifts the radius to 6, and three
    // hits then add 5 each, giving 21.
    GameObject::Find("Player")->transform().SetPosition({2.5f, 0, 0});
    world.StepSeconds(0.3f);
    EXPECT_TRUE(robot.hasTarget());
    EXPECT_FLOAT_EQ(robot.ratioDetect, 6);
    robot.Hurt(1);
    robot.Hurt(1);
    robot.Hurt(1);
    EXPECT_FLOAT_EQ(robot.ratioDetect, 21);
}

struct RangeCase {
    float distance;
    bool attacks;
    // Defaults to zero, so cases that are only about flat distance can leave it out.
    float height = 0;  // the player's origin above the robot's feet
};

class RobotRangeTest : public RobotTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RobotRangeTest, StrikesOnlyNearerThanOneUnit) {
    MakePlayer({GetParam().distance, GetParam().height, 0});
    EnemyRobotBehavior& robot = MakeAwakeRobot({0, 0, 0});
    robot.rigid->SetIsKinematic(true);  // stand still, so the distance is the case's
    // Time for an AI tick to find the player and decide whether to strike.
    world.StepSeconds(0.15f);
    ASSERT_TRUE(robot.hasTarget());
    EXPECT_EQ(robot.atackingNow(), GetParam().attacks);
}

// Exactly 1 does not strike, so the limit itself is excluded. In the last case the origins are
// about 1.35 apart in a straight line but 0.9 on the ground, and the robot still strikes: height
// must not count against it.
INSTANTIATE_TEST_SUITE_P(Distances, RobotRangeTest,
                         ::testing::Values(RangeCase{0.9f, true}, RangeCase{1.0f, false},
                                           RangeCase{3.0f, false}, RangeCase{0.9f, true, 1.0f}));

TEST_F(RobotTest, APushStopsTheChaseForItsLength) {
    EnemyRobotBehavior& robot = MakeAwakeRobot({0, 0, 0});
    robot.EnableKnockback({1, 0, 0}, 0, 10);
    world.Step();
    EXPECT_TRUE(robot.canMoveNow()) << "no push, but canMove is restored";
    // The length is not in seconds: a push of 5 is over after one step and another 0.3 s.
    robot.EnableKnockback({1, 0, 0}, 5, 10);
    world.Step();
    EXPECT_FALSE(robot.canMoveNow());
    world.StepSeconds(0.3f);
    EXPECT_TRUE(robot.canMoveNow());
    EXPECT_GT(robot.transform().position().x, 0) << "pushed along the direction";
}

TEST_F(RobotTest, ABlowSlidesTheRobotAWayAndThenItStands) {
    // The body hovers with no floor friction: without drag a blow would slide it on for ever.
    EnemyRobotBehavior& robot = MakeRobot({0, 0, 0});
    world.Step();
    robot.rigid->AddForce({14, 0, 0}, ForceMode::Impulse);
    world.StepSeconds(1.5f);
    // Sampled twice, a second apart: the first reading bounds how far the blow carries, the second
    // shows that the slide has ended. With no player in the world, the robot has nobody to walk
    // to.
    const float slid = robot.transform().position().x;
    world.StepSeconds(1.0f);
    EXPECT_GT(slid, 0.3f);
    EXPECT_LT(slid, 3.0f);
    EXPECT_NEAR(robot.transform().position().x, slid, 0.05f) << "at rest after the blow";
}

TEST_F(RobotTest, TwoRobotsThatBumpHurtEachOtherBy125AndPushApart) {
    EnemyRobotBehavior& a = MakeAwakeRobot({0, 0, 0});
    EnemyRobotBehavior& b = MakeAwakeRobot({0.7f, 0, 0});
    world.StepSeconds(0.1f);
    // 500 less 125, taken once on each side. A bump that hurt in every step of contact would leave
    // less.
    EXPECT_FLOAT_EQ(a.life, 375);
    EXPECT_FLOAT_EQ(b.life, 375);
    world.StepSeconds(0.3f);
    EXPECT_LT(a.transform().position().x, 0);
    EXPECT_GT(b.transform().position().x, 0.7f);
}

TEST_F(RobotTest, AFreshRobotStandsUntilItsEntryEnds) {
    // A floor with a navigation mesh, so that a robot sent after the player could walk.
    GameObject& floor = world.Create("Floor");
    floor.SetLayer(LayerMask::NameToLayer("Ground"));
    // The box is 1 thick, so this puts its top at height 0, level with the robot's feet. Layer,
    // position and collider must be in place before the mesh is built from them.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vec3{20, 1, 20});
    ASSERT_TRUE(NavMesh::Build(world.scene(), LayerMask::GetMask("Ground", "Wall")));
    MakePlayer({3, 0, 0});
    EnemyRobotBehavior& robot = MakeRobot({0, 0, 0});
    world.StepSeconds(0.5f);
    // The player is 3 units off, beyond striking range, so this flag comes from the entry and not
    // from an attack.
    EXPECT_TRUE(robot.atackingNow());
    const Vec3 p = robot.transform().position();
    EXPECT_LT(glm::length(Vec2(p.x, p.z)), 0.05f) << "still while it enters";
    world.StepSeconds(0.6f);
    EXPECT_FALSE(robot.atackingNow()) << "the entry animation ends with DeactivateAtacking";
    EXPECT_TRUE(robot.hasTarget());
    world.StepSeconds(0.5f);
    EXPECT_GT(robot.transform().position().x, 0.3f) << "then it walks to the player";
}

}  // namespace
}  // namespace rezo

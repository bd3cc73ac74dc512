// The floor hazards and watchers: the spike trap's cycle and sting, the damage zone's hurt on
// every tenth of a second, and the death watcher firing on an enemy poisoned to nothing; in the lab,
// a step into the acid and out again, which hurts and leaves the controls with the player.
#include "game/enemies/enemy_tuto.h"
#include "game/enemies/trampa_pinchos.h"

#include "game/enemies/enemy_robot_behavior.h"
#include "game/templates/enemies/robot_template.h"
#include "game/templates/enemies/trap_builders.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/support/floor_scene.h"

#include "game/scenes/enemy_lab_scene.h"

#include <cstdlib>

#include <ostream>

namespace rezo {
namespace {

class TrapTest : public testing::EnemyFixture {
protected:
    TrampaPinchos& Spikes(float every) {
        GameObject& spot = world.Create("SpikeTrap");
        BuildSpikeTrap(spot, {2, 2}, every, 40);
        return *spot.GetComponentInChildren<TrampaPinchos>();
    }
    static float Height(TrampaPinchos& t) { return t.picos->position().y; }
    static bool Out(TrampaPinchos& t) { return t.coll->enabled(); }
    static bool Drawn(TrampaPinchos& t) { return t.picos->gameObject().GetComponent<MeshRenderer>()->isVisible(); }
};

TEST_F(TrapTest, SpikesWarnHalfOutThenStandOutThenWaitTheirTime) {
    TrampaPinchos& trap = Spikes(3);
    world.Step();
    const float hidden = Height(trap);
    EXPECT_FALSE(Drawn(trap)) << "sunk under the plate: not drawn";
    float t = 0;
    auto stepTo = [&](float until) {
        while (t < until) {
            world.Step();
            t += testing::TestWorld::kFrame;
        }
    };
    stepTo(3.1f);
    EXPECT_GT(Height(trap), hidden) << "the warning";
    EXPECT_LT(Height(trap), 0);
    EXPECT_FALSE(Out(trap)) << "the warning does not sting";
    EXPECT_TRUE(Drawn(trap)) << "the warning shows";
    stepTo(3.6f);
    EXPECT_NEAR(Height(trap), 0, 1e-4f);
    EXPECT_TRUE(Out(trap));
    EXPECT_TRUE(Drawn(trap));
    stepTo(5.1f);
    EXPECT_NEAR(Height(trap), hidden, 1e-4f) << "back under the floor after 1.5 s out";
    EXPECT_FALSE(Out(trap));
    EXPECT_FALSE(Drawn(trap));
    // The timer was set again at the retraction: the next warning comes 3 s after it.
    stepTo(7.85f);
    EXPECT_NEAR(Height(trap), hidden, 1e-4f);
    stepTo(8.15f);
    EXPECT_GT(Height(trap), hidden);
}

// Traps of one size share their plate and spikes; a trap of another size gets its own, as wide
// as it is.
TEST_F(TrapTest, EachSizeOfTrapHasSpikesOfItsSize) {
    auto spikesOf = [&](Vec2 size) {
        GameObject& spot = world.Create("SpikeTrap");
        BuildSpikeTrap(spot, size, 3, 40);
        return spot.GetComponentInChildren<TrampaPinchos>()->picos->gameObject().GetComponent<MeshRenderer>()->mesh();
    };
    const MeshRef small = spikesOf({2, 2});
    EXPECT_EQ(spikesOf({2, 2}), small);
    const MeshRef wide = spikesOf({4, 2});
    ASSERT_NE(wide, small);
    EXPECT_NEAR(wide->bounds().size().x - small->bounds().size().x, 2.0f, 0.01f);
    EXPECT_NEAR(wide->bounds().size().z, small->bounds().size().z, 0.01f);
}

TEST_F(TrapTest, UnderOneAndAHalfSecondsTheNextCycleStartsWhileTheSpikesAreOut) {
    TrampaPinchos& trap = Spikes(1);
    world.Step();
    float t = 0;
    auto stepTo = [&](float until) {
        while (t < until) {
            world.Step();
            t += testing::TestWorld::kFrame;
        }
    };
    stepTo(1.6f);
    ASSERT_TRUE(Out(trap));
    const float out = Height(trap);
    // Out at 1.5 s with the timer set to 1: it runs out at 2.5 s, before the retraction at 3 s.
    stepTo(2.6f);
    EXPECT_LT(Height(trap), out) << "back at the warning while still out";
    // The height has dropped to the warning while the collider stays on, so in this overlap height
    // alone does not tell whether the spikes can sting.
    EXPECT_TRUE(Out(trap));
}

TEST_F(TrapTest, SpikesStingThePlayerWhoIsOnThemWhenTheyComeOut) {
    Spikes(1);
    testing::HurtRecorder& player = Target({0, 0, 0});
    // At 1.3 s the trap is inside its warning, 1.0 to 1.5 s; at 1.8 s the spikes have been out for
    // 0.3 s and have stung once, not on each step.
    world.StepSeconds(1.3f);
    EXPECT_TRUE(player.hurts.empty()) << "not in the warning";
    world.StepSeconds(0.5f);
    EXPECT_EQ(player.hurts, std::vector<float>{40});
    EXPECT_TRUE(player.pushes.empty());
}

TEST_F(TrapTest, ADamageZoneHurtsTwentyFiveEveryTenthOfASecond) {
    GameObject& spot = world.Create("DamageZone");
    BuildDamageZone(spot, {3, 3});
    testing::HurtRecorder& player = Target({0, 0, 0});
    world.StepSeconds(0.2f);
    const size_t before = player.hurts.size();
    world.Step(15);  // 0.5 s: 25 physics steps of 0.02 s, a hurt on every fifth
    EXPECT_EQ(player.hurts.size() - before, 5u);
    for (float h : player.hurts) EXPECT_FLOAT_EQ(h, 25);
    player.gameObject().transform().SetPosition({5, 0, 0});
    world.Step(2);
    const size_t outside = player.hurts.size();
    world.Step(10);
    EXPECT_EQ(player.hurts.size(), outside) << "nothing once out of it";
}

// The acid hurts only where it is drawn: its hurting box keeps the player's half width inside
// the green of the pool, so a body brushing the lip is not burnt and one standing in it is.
TEST_F(TrapTest, TheAcidHurtsOnlyInsideItsDrawnPool) {
    const Vec2 size{3, 2};
    GameObject& spot = world.Create("DamageZone");
    BuildDamageZone(spot, size);
    // The drawn acid: the pool's green vertices (the lip around it is dark stone).
    const auto* pool = spot.GetComponent<MeshRenderer>();
    ASSERT_NE(pool, nullptr);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vertex& v : pool->mesh()->vertices) {
        if (v.color.y < 0.5f || v.color.y < v.color.x + 0.1f) continue;
        lo = glm::min(lo, Vec2(v.position.x, v.position.z));
        hi = glm::max(hi, Vec2(v.position.x, v.position.z));
    }
    EXPECT_NEAR(hi.x - lo.x, size.x, 1e-3f) << "the green covers the zone's size";
    EXPECT_NEAR(hi.y - lo.y, size.y, 1e-3f);
    const auto* hurtBox = spot.GetComponentInChildren<BoxCollider>();
    ASSERT_NE(hurtBox, nullptr);
    EXPECT_LE(hurtBox->size().x, hi.x - lo.x - 2 * 0.4f + 1e-4f) << "a body's half width inside the green";
    EXPECT_LE(hurtBox->size().z, hi.y - lo.y - 2 * 0.4f + 1e-4f);

    struct Case {
        const char* where;
        Vec3 at;
        bool hurt;
    };
    const Case cases[] = {
        {"middle", {0, 0, 0}, true},
        {"just inside the long edge", {1.3f, 0, 0}, true},
        {"over the lip of the long edge", {1.75f, 0, 0}, false},
        {"brushing a corner", {1.75f, 0, 1.25f}, false},
        {"brushing the short edge", {0, 0, 1.25f}, false},
    };
    for (const Case& c : cases) {
        GameObject& p = world.Create("Player");
        p.SetTag("Player");
        p.SetLayer(LayerMask::NameToLayer("Player"));
        p.transform().SetPosition(c.at);
        RigidbodyDef def;
        def.isKinematic = true;
        def.useGravity = false;
        p.AddComponent<Rigidbody>(def);
        p.AddComponent<SphereCollider>(0.4f, Vec3(0, 0.5f, 0));  // the player's half width
        auto& player = p.AddComponent<testing::HurtRecorder>();
        world.Step(6);
        EXPECT_EQ(!player.hurts.empty(), c.hurt) << c.where;
        p.SetActive(false);
        world.Step(2);
    }
}

TEST_F(TrapTest, TheDeathWatcherFiresOnceOnAnEnemyPoisonedToExactlyNothing) {
    GameObject& o = Instantiate(*RobotTemplate(), {0, 0, 0}, kIdentity);
    auto& robot = *o.GetComponent<EnemyRobotBehavior>();
    robot.life = 20;
    int fired = 0;
    o.AddComponent<EnemyTuto>().deathEvent = [&fired] { ++fired; };
    world.Step();
    robot.DeactivateAtacking();
    // Five ticks of 4 take exactly the 20 life set above, which reaches zero without setting die.
    // The watcher must therefore fire on the life itself.
    robot.Poisoned(4, 5);
    world.StepSeconds(3.5f);
    EXPECT_FLOAT_EQ(robot.life, 0);
    EXPECT_FALSE(robot.die) << "it still stands";
    EXPECT_EQ(fired, 1);
    robot.Hurt(1);
    world.Step(3);
    EXPECT_EQ(fired, 1) << "once";
}

// The lab's acid pool walked into and straight out of by the real player: every step inside
// burns, but the player keeps walking and comes out alive.
TEST(AcidInTheLab, AStepInAndOutAgainHurtsButTheControlsStay) {
    ::setenv("REZO_LAB", "arm", 1);  // the arm stands across the room, far from the traps
    testing::FloorScene lab(kEnemyLabSceneName, 1);
    ::unsetenv("REZO_LAB");
    lab.Step();
    GameObject* acid = GameObject::Find("LabDamageZone");
    ASSERT_NE(acid, nullptr);
    GameObject& player = *GameObject::Find("Player");
    const Vec3 pool = acid->transform().position();
    // Just clear of the pool's east edge (it is 3 across), stepping a metre into it and straight
    // back out: almost half a second inside.
    player.transform().SetPosition({pool.x + 2, 1, pool.z});
    lab.Step();
    const float full = Singleton::Instance().PlayerLife();
    float deepest = 1e9f;
    auto walk = [&](Vec2 stick, float seconds) {
        for (float t = 0; t < seconds; t += testing::TestWorld::kFrame) {
            lab.Step([stick](InputState& in) { in.SetStick("move", stick); });
            deepest = std::min(deepest, player.transform().position().x);
        }
    };
    walk({-1, 0}, 0.3f);
    walk({1, 0}, 0.6f);
    walk({0, 0}, 0.2f);
    const float life = Singleton::Instance().PlayerLife();
    EXPECT_LT(deepest, pool.x + 0.6f) << "the player went a metre in";
    EXPECT_LT(life, full) << "the acid burns";
    EXPECT_GT(life, 0) << "and the player walked out alive";
    EXPECT_GT(player.transform().position().x, pool.x + 2) << "back where they started";
    EXPECT_TRUE(Singleton::Instance().CanMove());
}

}  // namespace
}  // namespace rezo

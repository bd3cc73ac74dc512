// The melee attack on the player built from its template: the 1.1-s hold of Space, the hit
// window and its box, the blow on the enemies it finds, overlapping presses, the swing's own
// events and the weapon files.
#include "game/player/close_weapon_atack.h"

#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/enemies/enemy_robot_behavior.h"
#include "game/enemies/training_dummy.h"
#include "game/player/close_weapon.h"
#include "game/player/pull_controller.h"
#include "game/templates/dummy_template.h"
#include "game/templates/enemies/robot_template.h"
#include "tests/game/player/player_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace rezo {
namespace {

// Holds a key down for one frame, from the input phase of the next frame, as a keyboard would.
class KeyPresser : public FrameSystem {
public:
    bool pending = false;
    // The old press is released before a new one is made, so a press lasts one frame. With pending
    // set, the first poll puts the key down, sets held_ and clears pending; the second poll finds
    // held_ set, lets the key up and clears held_.
    void PollInput() override {
        InputState& in = InputState::Get();
        if (held_) in.SetKey(Key::Space, false);
        held_ = pending;
        if (pending) in.SetKey(Key::Space, true);
        pending = false;
    }

private:
    bool held_ = false;
};

class MeleeFixture : public testing::PlayerFixture {
protected:
    void AfterPlayer() override {
        atack = player->GetComponent<CloseWeaponAtack>();
        // The runtime is given the address of a member of this fixture, so TearDown has to take it
        // out again before the fixture goes away.
        world.runtime().AddSystem(&keys);
    }
    // The time scale is global and the paused case sets it to 0, so it is put back to 1 here for
    // the tests that follow. The key system is removed before the base fixture tears down.
    void TearDown() override {
        Time::SetTimeScale(1);
        world.runtime().RemoveSystem(&keys);
        PlayerFixture::TearDown();
    }
    TrainingDummy& Dummy(Vec3 at) {
        return *Instantiate(*DummyTemplate(), at, LookRotation({0, 0, -1})).GetComponent<TrainingDummy>();
    }
    // This is a running total of log lines, so a test notes the value beforehand and compares the
    // difference.
    size_t Blows() const { return Log::Count("Taking Damages"); }

    KeyPresser keys;
    CloseWeaponAtack* atack = nullptr;
};

TEST_F(MeleeFixture, TheTemplateWearsTheFirstWeaponWithItsHitBoxAhead) {
    ASSERT_NE(atack, nullptr);
    ASSERT_NE(atack->weapon, nullptr);
    EXPECT_EQ(atack->weapon->name, "Katana");
    EXPECT_EQ(atack->hitPos->localPosition(), atack->weapon->posCollision);
    EXPECT_TRUE(atack->sheathedWeapon->activeInHierarchy());
    EXPECT_FALSE(atack->drawnWeapon->activeInHierarchy());
    EXPECT_FALSE(Run().Atack());
}

struct PressCase {
    const char* name;
    bool key;  // the Space key itself, or the "melee" control (pad, mouse, on-screen button)
};
std::ostream& operator<<(std::ostream& os, const PressCase& c) { return os << c.name; }

class MeleePress : public MeleeFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MeleePress, HoldsThePlayerStillForOnePointOneSeconds) {
    // The player is already walking along +x when the press comes, so standing still afterwards is
    // the attack's doing and not a lack of input.
    Sticks({1, 0}, {0, 0});
    world.Step(3);
    if (GetParam().key) {
        keys.pending = true;
    } else {
        Press("melee");
    }
    world.Step();
    // The clock is read after the frame that took the press, and the duration is measured from
    // there.
    const float pressed = Time::time();
    ASSERT_TRUE(Run().Atack());
    const Vec3 at = Position();
    const Vec3 facing = player->transform().forward();
    Sticks({1, 0}, {0, 1});  // neither walking nor aiming turns the player meanwhile
    // The two-second limit keeps an attack that never ends from hanging the test; the upper bound
    // on the duration below then fails instead.
    while (Run().Atack() && Time::time() < pressed + 2) {
        world.Step();
        // The state is read again after the step, because the frame that ends the attack may
        // already let the player move.
        if (Run().Atack()) {
            EXPECT_NEAR(Position().x, at.x, 1e-4f);
            EXPECT_NEAR(Position().z, at.z, 1e-4f);
            EXPECT_NEAR(glm::distance(player->transform().forward(), facing), 0, 1e-5f);
        }
    }
    EXPECT_GE(Time::time() - pressed, 1.1f - 1e-4f);
    // The end can only fall on a whole frame, so it may come up to one frame after 1.1 seconds but
    // no later.
    EXPECT_LT(Time::time() - pressed, 1.1f + testing::TestWorld::kFrame);
    EXPECT_TRUE(atack->drawnWeapon->activeInHierarchy()) << "the swing follows through";
    world.Step(5);
    EXPECT_GT(Position().x, at.x + 0.2f) << "walks again";
    // Walking comes back before the swing is over; the drawn weapon is put away only within this
    // further half second.
    world.StepSeconds(0.5f);
    EXPECT_TRUE(atack->sheathedWeapon->activeInHierarchy());
    EXPECT_FALSE(atack->drawnWeapon->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Inputs, MeleePress,
                         ::testing::Values(PressCase{"SpaceKey", true}, PressCase{"MeleeControl", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeleeFixture, AnOpenWindowTestsTheBoxOnceAndCloses) {
    // The Katana's box: 1.3 ahead, 1.25 to each side, 1 deep each way.
    TrainingDummy& left = Dummy({-0.7f, 0, 1.6f});
    TrainingDummy& right = Dummy({0.7f, 0, 1.6f});
    // The box spans x from -1.25 to 1.25 and z from 0.3 to 2.3. The dummies at x -0.7 and 0.7, z
    // 1.6, stand inside it. This one fails on depth, and the next, at x 3 with the same z of 1.6,
    // fails on width alone.
    TrainingDummy& behind = Dummy({0, 0, -2.5f});
    TrainingDummy& aside = Dummy({3, 0, 1.6f});
    world.Step();
    const size_t before = Blows();
    // The window is opened directly, with no attack running, so the next frame is free to test the
    // box.
    atack->ActivarCollision();
    world.Step();
    EXPECT_EQ(Blows() - before, 2u) << "one line per enemy collider in the box";
    EXPECT_FALSE(atack->activeCollision);
    const float damage = atack->weapon->damage;
    EXPECT_FLOAT_EQ(left.totalDamage, damage);
    EXPECT_FLOAT_EQ(right.totalDamage, damage);
    EXPECT_EQ(behind.hits + aside.hits, 0);
    int sparks = 0;
    // The pool may hold more copies than are in use, so the playing ones are counted rather than
    // the pool's size.
    for (const Ref<GameObject>& copy : atack->hitEffects->pullParticles) {
        sparks += copy->GetComponent<ParticleSystem>()->isPlaying() ? 1 : 0;
    }
    EXPECT_EQ(sparks, 2) << "a burst from the pool on each enemy struck";
    world.Step(5);
    EXPECT_EQ(Blows() - before, 2u) << "closed: no second test";
    EXPECT_EQ(left.hits, 1);
}

TEST_F(MeleeFixture, AWindowOpenedDuringAnAttackTestsOnceAfterIt) {
    TrainingDummy& dummy = Dummy({0, 0, 1.6f});
    world.Step();
    Press("melee");
    world.Step();
    ASSERT_TRUE(Run().Atack());
    const size_t before = Blows();
    // The window is opened by hand early in the hold, well before the swing's end, with a dummy
    // standing in reach. A blow before the attack is over would show in the count at once.
    atack->ActivarCollision();
    while (Run().Atack()) {
        world.Step();
        // The swing's own events may close and reopen the window; nothing is tested meanwhile.
        if (Run().Atack()) {
            EXPECT_EQ(Blows(), before);
        }
    }
    // Two more frames cover a blow that lands just after the attack's last frame. The total must
    // still be one, whatever the swing's own events did to the window.
    world.Step(2);
    EXPECT_EQ(Blows() - before, 1u);
    EXPECT_EQ(dummy.hits, 1);
    EXPECT_FALSE(atack->activeCollision);
}

TEST_F(MeleeFixture, APressDuringAnAttackDoesNotCutItShort) {
    Press("melee");
    world.Step();
    const float first = Time::time();
    world.StepSeconds(0.6f);
    Press("melee");
    world.Step();
    const float second = Time::time();
    // With the first press at 0 and the second at about 0.6, the first hold runs out at 1.1 and
    // the second at about 1.7. At 1.2 only the second can still be holding the player. Subtracting
    // the current time keeps the target tied to the first press, whatever the steps in between
    // added up to.
    world.StepSeconds(first + 1.2f - Time::time());
    EXPECT_TRUE(Run().Atack()) << "the first attack's end leaves the second one running";
    // One frame is added to the 1.1 seconds because the end is only noticed on a frame.
    world.StepSeconds(second + 1.1f + testing::TestWorld::kFrame - Time::time());
    EXPECT_FALSE(Run().Atack()) << "the second attack's end gives the player back";
}

struct HeldCase {
    const char* name;
    // Called with true it starts the hold and with false it lifts it. It is a plain function
    // pointer, so the lambdas in the table cannot capture anything and reach global state through
    // its accessors.
    void (*hold)(PlayerMovement& player, bool on);
};
std::ostream& operator<<(std::ostream& os, const HeldCase& c) { return os << c.name; }

class MeleeHeld : public MeleeFixture, public ::testing::WithParamInterface<HeldCase> {
protected:
    // A controls panel on a canvas, as the HUD gives the player; a dialogue hides the canvas.
    void BuildScene() override {
        GameObject& canvas = world.Create("HUD");
        // The panel is a child of the canvas, so the dialogue case can switch off the parent and
        // leave the panel's own flag alone.
        links.gameplayHUD = &GameObject::CreateChild("GameplayHUD", canvas.transform());
    }
};

TEST_P(MeleeHeld, SpaceDoesNotSwing) {
    GetParam().hold(*movement, true);
    keys.pending = true;
    // The first frame presses Space and the second releases it, so the key is up again before the
    // hold is lifted. A swing after that could only come from a remembered press.
    world.Step(3);
    EXPECT_FALSE(Run().Atack());
    GetParam().hold(*movement, false);
    world.Step();
    EXPECT_FALSE(Run().Atack()) << "the refused press is not kept for later";
    keys.pending = true;
    world.Step();
    EXPECT_TRUE(Run().Atack()) << "a press once it is over swings";
}

INSTANTIATE_TEST_SUITE_P(
    Holds, MeleeHeld,
    ::testing::Values(HeldCase{"Dead", [](PlayerMovement& p, bool on) { p.morir = on; }},
                      HeldCase{"Cinematic", [](PlayerMovement&, bool on) { Singleton::Instance().SetInCinematic(on); }},
                      HeldCase{"FloorBeingBuilt",
                               [](PlayerMovement&, bool on) { Singleton::Instance().SetLoadingScreenRunning(on); }},
                      HeldCase{"Paused", [](PlayerMovement&, bool on) { Time::SetTimeScale(on ? 0.0f : 1.0f); }},
                      HeldCase{"DialogueHidesTheControls",
                               [](PlayerMovement& p, bool on) { p.gameplayHUD->transform().parent()->gameObject().SetActive(!on); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeleeFixture, TheSwingStrikesARobotInFrontAndPushesItAway) {
    // The robot stands 0.3 to the side as well as 1.7 ahead, so a push away from the player must
    // move it along both +x and +z, which is checked at the end.
    GameObject& o = Instantiate(*RobotTemplate(), {0.3f, 0, 1.7f}, LookRotation({0, 0, -1}));
    auto& robot = *o.GetComponent<EnemyRobotBehavior>();
    robot.anim->SetEnabled(false);  // its entry never ends, so it stands and does not strike
    // A known life lets the damage be read off as a plain difference.
    robot.life = 500;
    world.Step(2);
    const Vec3 before = o.transform().position();
    const size_t blows = Blows();
    Press("melee");
    world.Step();
    // At about 0.9 seconds the 1.1-second hold is still running, so no blow may have landed. The
    // 0.6 seconds that follow carry the time to about 1.5, past the end of the hold.
    world.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(robot.life, 500) << "the blow comes at the end of the swing";
    world.StepSeconds(0.6f);
    EXPECT_EQ(Blows() - blows, 1u) << "the swing's events opened the window once";
    EXPECT_FLOAT_EQ(robot.life, 500 - atack->weapon->damage);
    const Vec3 moved = o.transform().position() - before;
    EXPECT_GT(moved.z, 0.1f) << "pushed away from the player: " << moved.x << ", " << moved.z;
    EXPECT_GT(moved.x, 0.0f);
}

// --- the weapon files ---

TEST(CloseWeaponContent, ShippedWeaponsEachHaveTheirOwnLookAndABox) {
    const auto weapons = CloseWeaponLibrary().All();
    // The last check reads the first two weapons by index, so the test must stop here if there are
    // fewer.
    ASSERT_GE(weapons.size(), 2u);
    for (const CloseWeapon* w : weapons) {
        EXPECT_GT(w->damage, 0) << w->name;
        EXPECT_TRUE(w->mesh && w->material) << w->name;
        // A zero on any side makes the product zero, so one comparison rules out a flat box.
        EXPECT_GT(w->atackRange.x * w->atackRange.y * w->atackRange.z, 0) << w->name;
        EXPECT_GT(w->posCollision.z, 0) << w->name << ": the box is ahead of the player";
    }
    // The number of vertices stands in for the look: two weapons sharing one mesh would have equal
    // counts.
    EXPECT_NE(weapons[0]->mesh->vertices.size(), weapons[1]->mesh->vertices.size());
}

struct BadWeapon {
    const char* name;
    const char* text;
    // Text that the error message must contain, so that whoever edits the file can find the
    // mistake.
    const char* field;
};
std::ostream& operator<<(std::ostream& os, const BadWeapon& c) { return os << c.name; }

class CloseWeaponFile : public ::testing::TestWithParam<BadWeapon> {};

TEST_P(CloseWeaponFile, AMistakeNamesTheFileAndField) {
    // The JSON comes from the string, and the path is handed over beside it. The message has to
    // carry that path back.
    JsonReader r = JsonReader::Parse(GetParam().text, "data/melee/Bad.json");
    try {
        ReadCloseWeapon(r, "Bad");
        // Reached only when the reader throws nothing. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("data/melee/Bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
    }
}

// The pieces join by string literal concatenation, so the arguments must be string literals. The
// range and mesh are put in as raw JSON values: "[1, 0, 1]" yields "atackRange": [1, 0, 1]. The
// extra text lands right before the closing brace, so it is either empty or starts with a comma.
#define REZO_WEAPON(extra, range, mesh)                                                                   \
    R"({"weponName": "x", "description": "d", "damage": 10, "knockback": 5, "StartTimeBtwAtack": 0.2, )" \
    R"("posCollision": [0, 0, 1], "atackRange": )" range R"(, "mesh": )" mesh                             \
    R"(, "material": {"color": "#FFFFFF"})" extra "}"

// Apart from the mistake under test, each text is meant to be a complete weapon, so the field
// named in the error is the one that was spoiled. Damage and knockback are fixed in the macro, so
// the two cases that change them write out the whole object.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, CloseWeaponFile,
    ::testing::Values(
        BadWeapon{"UnknownField", REZO_WEAPON(R"(, "dammage": 3)", "[1, 1, 1]", R"([{"shape": "box"}])"), "dammage"},
        BadWeapon{"FlatBox", REZO_WEAPON("", "[1, 0, 1]", R"([{"shape": "box"}])"), "atackRange"},
        BadWeapon{"TwoNumberBox", REZO_WEAPON("", "[1, 1]", R"([{"shape": "box"}])"), "atackRange"},
        BadWeapon{"NoLook", REZO_WEAPON("", "[1, 1, 1]", "[]"), "mesh"},
        BadWeapon{"NegativeDamage",
                  R"({"weponName": "x", "description": "d", "damage": -1, "knockback": 5, "StartTimeBtwAtack": 0.2, "posCollision": [0, 0, 1], "atackRange": [1, 1, 1], "mesh": [{"shape": "box"}], "material": {"color": "#FFFFFF"}})",
                  "damage"},
        BadWeapon{"MissingKnockback",
                  R"({"weponName": "x", "description": "d", "damage": 1, "StartTimeBtwAtack": 0.2, "posCollision": [0, 0, 1], "atackRange": [1, 1, 1], "mesh": [{"shape": "box"}], "material": {"color": "#FFFFFF"}})",
                  "knockback"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef REZO_WEAPON

}  // namespace
}  // namespace rezo

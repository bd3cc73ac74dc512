/*
 * Runs small animator controllers, written inline as JSON, on objects in a stepped test world and
 * checks what their clips do to transforms, materials, interface rects and event listeners.
 * Controller() turns the JSON into a controller, an Animator is added with it to the root object,
 * and curve paths name that root's children. A test then asks for a change through SetTrigger,
 * Play, SetFloat or SetLayerWeight, moves time with Step or StepSeconds, and only then reads the
 * driven value. Bad controllers have to fail inside Controller(), before there is any Animator.
 */
#include "engine/anim/animator.h"

#include "tests/support/test_world.h"

#include "engine/anim/animation_events.h"
#include "engine/content/json_reader.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Parses and reads in one call, so a ContentError from either step leaves through here. The tests
// of refused controllers need nothing more than this call.
std::shared_ptr<AnimatorController> Controller(const std::string& json) {
    JsonReader r = JsonReader::Parse(json, "test.json");
    return AnimatorController::Read(r, "test");
}

// Idle holds the arm at x 0; "Attack" (a trigger) swings it to x 5 for 0.5 s and returns by
// exit time; a second layer raises it by a bool-driven "Wave" clip.
const char* kRobot = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "speed", "type": "float"}],
  "clips": [
    {"name": "Idle", "length": 1, "curves": [{"path": "Arm", "property": "localPosition.x", "times": [0], "values": [0]}]},
    {"name": "Swing", "length": 0.5, "loop": false,
     "curves": [{"path": "Arm", "property": "localPosition.x", "times": [0], "values": [5]}],
     "events": [{"time": 0.25, "function": "Hit", "float": 2.5}]},
    {"name": "Wave", "length": 1, "curves": [{"path": "Arm", "property": "localPosition.y", "times": [0], "values": [4]},
                                            {"path": "Arm", "property": "localPosition.x", "times": [0], "values": [2]}]}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Swing"}],
     "transitions": [
       {"from": "Idle", "to": "Attack", "duration": 0, "conditions": [{"parameter": "Attack", "mode": "if"}]},
       {"from": "Attack", "to": "Idle", "duration": 0, "exitTime": 1}
     ]},
    {"name": "Upper", "weight": 0, "states": [{"name": "Wave", "clip": "Wave"}]}
  ]
})";

// Counts the "Hit" events it hears, with their time and argument.
class HitListener : public Behaviour {
public:
    // Each pair holds the world time of the call first, then the event's float argument. The time
    // is absolute, so a test subtracts the start time it noted itself.
    std::vector<std::pair<float, float>> hits;
    void Hit(float strength) { hits.emplace_back(Time::time(), strength); }
};

// Gives each test a fresh world with a Robot and its child Arm, the part that kRobot's curves name
// by path. The pointers only borrow objects made in that world, so they must not be used beyond
// it.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test of the fixture, but the handler is registered by name
        // through a static call. The flag keeps that to one registration per process.
        static bool registered = false;
        if (!registered) AnimationEvents::Register("Hit", &HitListener::Hit);
        registered = true;
        GameObject& robot = world.Create("Robot");
        // Arm and the listener are in place before the Animator is added, so its curve paths and
        // its "Hit" event have their targets from the first frame.
        arm = &GameObject::CreateChild("Arm", robot.transform()).transform();
        listener = &robot.AddComponent<HitListener>();
        animator = &robot.AddComponent<Animator>(Controller(kRobot));
    }
    testing::TestWorld world;
    Transform* arm = nullptr;
    HitListener* listener = nullptr;
    Animator* animator = nullptr;
};

// Follows the Base layer both ways: the trigger condition leads from Idle to Attack, and exitTime
// 1 leads back once the clip has played through. Both transitions have duration 0, so no blended
// pose lies between them.
TEST_F(AnimatorFixture, TriggerFiresItsTransitionOnceThenExitTimeReturns) {
    world.Step(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetTrigger("Attack");
    world.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    // The state is checked after one step and the pose after another, so the test does not demand
    // Swing's pose in the very frame of the switch.
    world.Step();
    EXPECT_FLOAT_EQ(arm->localPosition().x, 5.0f);
    // Past the swing's end the exit time brings it back, and the used trigger does not fire again.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A further second is twice the length of Swing, time enough for a trigger that was still set
    // to start the attack again.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(arm->localPosition().x, 0.0f);
    // One swing passes its event once. A swing that had started again and ended between the checks
    // would show here as a second hit, though the state reads Idle.
    EXPECT_EQ(listener->hits.size(), 1u);
}

// Upper starts at weight 0, so its Wave clip does not show until the weight is raised. Idle has a
// curve for x but none for y, which is why y blends from the arm's rest value and not from a clip.
TEST_F(AnimatorFixture, LayerWeightBlendsOverTheLayersBelow) {
    world.Step(2);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 0.0f);
    // Index 1 is Upper, the second entry of "layers" in kRobot; index 0 is Base.
    animator->SetLayerWeight(1, 0.5f);
    world.Step();
    EXPECT_NEAR(arm->localPosition().x, 1.0f, 1e-5);  // halfway from Idle's 0 to Wave's 2
    EXPECT_NEAR(arm->localPosition().y, 2.0f, 1e-5);  // halfway from the rest pose's 0 to 4
    // At full weight nothing of the layer below is left in the properties Wave drives, so x is
    // Wave's own 2.
    animator->SetLayerWeight(1, 1.0f);
    world.Step();
    EXPECT_NEAR(arm->localPosition().x, 2.0f, 1e-5);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
}

TEST_F(AnimatorFixture, EventCallsItsMethodWhenItsTimePasses) {
    world.Step();
    // Play enters the state by name, without the trigger. The start time is noted before any step,
    // so the hit is measured from the state's entry.
    animator->Play("Attack");
    const float start = Time::time();
    world.StepSeconds(0.2f);
    EXPECT_TRUE(listener->hits.empty());
    // The two waits bracket the event: 0.2 s is short of its 0.25 s, and 0.4 s is past it but
    // still inside the 0.5 s clip, so exactly one hit is due.
    world.StepSeconds(0.2f);
    ASSERT_EQ(listener->hits.size(), 1u);
    EXPECT_FLOAT_EQ(listener->hits[0].second, 2.5f);
    // Heard in the first frame at or past 0.25 s into the state.
    EXPECT_GE(listener->hits[0].first - start, 0.25f - 1e-4f);
    // An event is heard on a frame, so it may come up to one frame late. The small allowance on
    // the lower bound covers rounding in the summed frame times.
    EXPECT_LT(listener->hits[0].first - start, 0.25f + testing::TestWorld::kFrame);
}

TEST_F(AnimatorFixture, PlayingTheStateAlreadyPlayingGoesOnUnlessToldToStartAgain) {
    world.Step();
    animator->Play("Attack");
    const float start = Time::time();
    world.StepSeconds(0.2f);
    // Had this call restarted the swing at 0.2 s, the event would be due at 0.2 + 0.25 = 0.45 s,
    // and the check at 0.3 s would find no hit.
    animator->Play("Attack");
    world.StepSeconds(0.1f);
    ASSERT_EQ(listener->hits.size(), 1u) << "the swing went on";
    EXPECT_LT(listener->hits[0].first - start, 0.25f + testing::TestWorld::kFrame);
    // Here the explicit start time of 0, the third argument, makes the same state begin again.
    animator->Play("Attack", -1, 0);
    const float again = Time::time();
    world.StepSeconds(0.2f);
    // At 0.2 s into the new swing its event is not yet due, so the count is still that of the
    // first swing; at 0.3 s it has passed.
    EXPECT_EQ(listener->hits.size(), 1u);
    world.StepSeconds(0.1f);
    ASSERT_EQ(listener->hits.size(), 2u) << "a swing from the start";
    EXPECT_GE(listener->hits[1].first - again, 0.25f - 1e-4f);
}

TEST_F(AnimatorFixture, DisabledAnimatorHoldsThePose) {
    world.Step();
    animator->SetEnabled(false);
    animator->Play("Attack");
    // Swing's x is 5 from its key at time 0, so a single evaluated frame would already move the
    // arm. Five frames pass and it stays at Idle's 0.
    world.Step(5);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 0.0f);
    EXPECT_TRUE(listener->hits.empty());
}

// A part's angle from its clip, frame by frame: held still it keeps its rotation, swung it turns
// with every frame, and back at rest it is level again.
TEST(AnimatorAngleCurve, TurnsThePartFrameByFrameAndBackToRest) {
    testing::TestWorld world;
    GameObject& robot = world.Create("Robot");
    Transform& arm = GameObject::CreateChild("Arm", robot.transform()).transform();
    Animator& animator = robot.AddComponent<Animator>(Controller(R"({
      "parameters": [{"name": "Swing", "type": "trigger"}],
      "clips": [
        {"name": "Rest", "length": 1, "curves": [{"path": "Arm", "property": "localEulerAngles.x", "times": [0], "values": [0]}]},
        {"name": "Swing", "length": 1, "loop": false,
         "curves": [{"path": "Arm", "property": "localEulerAngles.x", "times": [0, 1], "values": [0, 90]}]}
      ],
      "layers": [{"name": "Base", "defaultState": "Rest",
        "states": [{"name": "Rest", "clip": "Rest"}, {"name": "Swing", "clip": "Swing"}],
        "transitions": [
          {"from": "Rest", "to": "Swing", "duration": 0, "conditions": [{"parameter": "Swing", "mode": "if"}]},
          {"from": "Swing", "to": "Rest", "duration": 0, "exitTime": 1}]}]
    })"));
    // The whole turn of the rotation in degrees, about whatever axis. Taking it from the
    // quaternion avoids reading Euler angles back, which can come out in more than one form.
    const auto angle = [&] { return glm::degrees(glm::angle(arm.localRotation())); };
    world.Step(3);
    EXPECT_NEAR(angle(), 0.0f, 1e-3f);
    animator.SetTrigger("Swing");
    world.StepSeconds(0.3f);
    const float early = angle();
    world.Step();
    const float later = angle();
    // The curve names no interpolation, unlike the material and rect curves further down, so the
    // bound is loose: a straight line from 0 to 90 would give about 27 degrees at 0.3 s.
    EXPECT_GT(early, 5.0f);
    EXPECT_GT(later, early + 1.0f);
    // Together with the 0.3 s before it this passes the 1 s clip, so the exit time has led back to
    // Rest.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rest"));
    EXPECT_NEAR(angle(), 0.0f, 1e-3f);
}

// Both renderers are given the same material, so a curve that wrote into the shared one would
// change the other object too.
TEST(AnimatorMaterialCurve, DrivesTheRenderersOwnMaterialOnly) {
    testing::TestWorld world;
    auto shared = MakeMaterial("Rezo/Dissolve", Color::white);
    GameObject& enemy = world.Create("Enemy");
    GameObject& body = GameObject::CreateChild("Body", enemy.transform());
    auto& renderer = body.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), shared);
    GameObject& other = world.Create("Other");
    auto& otherRenderer = other.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), shared);
    enemy.AddComponent<Animator>(Controller(R"({
      "clips": [{"name": "Die", "length": 1, "loop": false, "curves": [
        {"path": "Body", "property": "material._Level", "times": [0, 1], "values": [0, 1], "interpolation": "linear"}]}],
      "layers": [{"name": "Base", "states": [{"name": "Die", "clip": "Die"}]}]})"));
    // The layer names no defaultState and nothing calls Play: its one state runs from the start.
    // The linear curve gives about 0.5 after 0.5 s, and the limits of 0.4 and 0.6 leave room for a
    // few frames.
    world.StepSeconds(0.5f);
    const float level = renderer.material()->GetFloat("_Level");
    EXPECT_GT(level, 0.4f);
    EXPECT_LT(level, 0.6f);
    world.StepSeconds(1.0f);
    // At 1.5 s in all, a looping clip would be back near 0.5. This one does not loop, so it holds
    // its last value.
    EXPECT_FLOAT_EQ(renderer.material()->GetFloat("_Level"), 1.0f);
    // The shared material keeps its 0, which shows that the level went into the renderer's own
    // copy.
    EXPECT_EQ(shared->GetFloat("_Level"), 0.0f);
    EXPECT_EQ(otherRenderer.sharedMaterial(), shared);
}

TEST(AnimatorRectCurve, MovesAnInterfaceElement) {
    testing::TestWorld world;
    GameObject& banner = world.Create("Banner");
    GameObject& title = GameObject::CreateChild("Title", banner.transform());
    RectTransform& rect = title.AddComponent<RectTransform>();
    banner.AddComponent<Animator>(Controller(R"({
      "clips": [{"name": "SlideIn", "length": 1, "loop": false, "curves": [
        {"path": "Title", "property": "rect.anchoredPosition.y", "times": [0, 1], "values": [-200, 0], "interpolation": "linear"},
        {"path": "Title", "property": "rect.sizeDelta.x", "times": [0, 1], "values": [100, 400], "interpolation": "linear"}]}],
      "layers": [{"name": "Base", "states": [{"name": "SlideIn", "clip": "SlideIn"}]}]})"));
    world.StepSeconds(0.5f);
    // Halfway from -200 to 0 is -100, and halfway from 100 to 400 is 250. The tolerances of 10 and
    // 15 each stand for 0.05 s of movement at the curves' speeds.
    EXPECT_NEAR(rect.anchoredPosition().y, -100.0f, 10.0f);
    EXPECT_NEAR(rect.sizeDelta.x, 250.0f, 15.0f);
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, 400.0f);
}

// A controller that must be refused, and a fragment that its error message must contain.
struct BadController {
    const char* json;
    const char* message;
};

class BadControllerTest : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllerTest, NamesTheFieldAndProblem) {
    try {
        Controller(GetParam().json);
        // FAIL records the failure and returns from the test; by default it does not throw, so the
        // catch below does not swallow it.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The rows are a state whose clip does not exist, a transition with nothing to set it off, a field
// that a layer does not take, and an unknown parameter type. The last two look only for the
// field's name in the message.
INSTANTIATE_TEST_SUITE_P(
    Table, BadControllerTest,
    ::testing::Values(
        BadController{R"({"layers": [{"name": "B", "states": [{"name": "S", "clip": "Nope"}]}]})",
                      "no clip named \"Nope\""},
        BadController{
            R"({"layers": [{"name": "B", "states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S"}]}]})",
            "needs conditions or an exit time"},
        BadController{R"({"layers": [{"name": "B", "states": [{"name": "S"}], "speed": 2}]})", "speed"},
        BadController{R"({"parameters": [{"name": "p", "type": "vector"}], "layers": []})", "type"}));

}  // namespace
}  // namespace rezo

namespace rezo {
namespace {

// A layer weighed by a float parameter: "Blend" carries the pose from the base layer's to its
// own; a weight parameter that is not a float parameter is refused.
TEST(AnimatorWeightParameter, BlendsALayerInByAFloat) {
    // Speak is written with weight 0, so whatever shows of it comes from the "Blend" parameter.
    auto controller = Controller(R"({
      "parameters": [{"name": "Blend", "type": "float"}],
      "clips": [{"name": "Low", "length": 1, "curves": [{"path": "Mouth", "property": "localScale.y", "times": [0], "values": [1]}]},
                {"name": "High", "length": 1, "curves": [{"path": "Mouth", "property": "localScale.y", "times": [0], "values": [3]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Wait", "clip": "Low"}]},
                 {"name": "Speak", "weight": 0, "weightParameter": "Blend", "states": [{"name": "Speak", "clip": "High"}]}]})");
    testing::TestWorld world;
    GameObject& face = world.Create("Face");
    GameObject& mouth = world.Create("Mouth");
    // Mouth is made as a separate object and moved under Face before the Animator is added,
    // because the clips name it by a path below Face.
    mouth.transform().SetParent(&face.transform(), false);
    Animator& animator = face.AddComponent<Animator>(controller);
    // The scale is 1 + 2 * blend: 0.5 gives 2. A blend of 4 still gives 3, so the weight is held
    // at 1. The first entry spells out std::pair so that the list's type can be deduced for the
    // bare braces after it.
    for (const auto& [blend, scale] : {std::pair{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 3.0f}, {4.0f, 3.0f}}) {
        animator.SetFloat("Blend", blend);
        world.Step();
        EXPECT_NEAR(mouth.transform().localScale().y, scale, 1e-4) << blend;
    }
    // "On" exists but is a bool, so the refusal is about its type and not about a missing name.
    EXPECT_THROW(Controller(R"({"parameters": [{"name": "On", "type": "bool"}],
      "layers": [{"name": "Base", "states": [{"name": "A"}]}, {"name": "B", "weightParameter": "On", "states": [{"name": "B"}]}]})"),
                 ContentError);
}

}  // namespace
}  // namespace rezo

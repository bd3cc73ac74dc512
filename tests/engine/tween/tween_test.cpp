// Tweens: when they start, move and finish in frames, sequences, kills, eases and time scales.
#include "tests/support/test_world.h"

#include "engine/tween/render_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo {
namespace {

using testing::TestWorld;

// A default step is 1/30 s and the tween's first frame counts as time 0. After 1 + 15 + 14 = 30
// frames only 29/30 s have passed, so nothing has completed yet; frame 31 is the first at a full
// second.
TEST(Tween, MovesFromItsFrameAndCompletesWhenItsDurationHasPassed) {
    TestWorld world;
    Transform& t = world.Create("Box").transform();
    // Keeps the frame of each completion, so one vector shows both when the callback came and that
    // it came once.
    std::vector<int64_t> completedAt;
    Tweens::MoveLocalX(t, 10, 1.0f)->SetEase(Ease::Linear).OnComplete([&] {
        completedAt.push_back(Time::frameCount());
    });
    world.Step();  // frame 1: starts at its start value
    EXPECT_FLOAT_EQ(t.localPosition().x, 0);
    world.Step(15);  // half a second later
    EXPECT_NEAR(t.localPosition().x, 5, 1e-3);
    world.Step(14);
    EXPECT_TRUE(completedAt.empty());
    world.Step();  // frame 31: one second after frame 1
    EXPECT_FLOAT_EQ(t.localPosition().x, 10);
    ASSERT_EQ(completedAt, std::vector<int64_t>{31});
    world.Step(5);
    EXPECT_EQ(completedAt.size(), 1u) << "completes once";
    // A finished tween must also leave the system's active list, not just stop moving its target.
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

// The 0.5 s delay is 15 frames, so the tween begins on frame 16 and its 0.5 s of movement ends on
// frame 31. Had the start value been read at creation, y would be 0 on frame 16, not the 2 set
// during the delay.
TEST(Tween, DelayHoldsTheStartAndTheStartValueIsReadWhenItBegins) {
    TestWorld world;
    Transform& t = world.Create("Box").transform();
    auto tween = Tweens::MoveLocal(t, {0, 4, 0}, 0.5f);
    tween->SetDelay(0.5f).SetEase(Ease::Linear);
    world.Step(10);
    t.SetLocalPosition({0, 2, 0});  // moved before the tween begins: it starts from here
    world.Step(6);                  // frame 16, 0.5 s after frame 1: begins
    EXPECT_FLOAT_EQ(t.localPosition().y, 2);
    world.Step(15);
    EXPECT_FLOAT_EQ(t.localPosition().y, 4);
    EXPECT_TRUE(tween->IsComplete());
}

// The tweens are created longest first, so calling back in order of creation would give the wrong
// list.
TEST(Tween, CallbacksComeInTheOrderTheTweensEnd) {
    TestWorld world;
    Transform& t = world.Create("Box").transform();
    std::vector<std::string> order;
    Tweens::Scale(t, 2.0f, 1.0f)->OnComplete([&] { order.push_back("scale 1s"); });
    Tweens::MoveX(t, 3, 0.5f)->OnComplete([&] { order.push_back("move 0.5s"); });
    // With a duration of zero the tween has to complete on the first frame it is stepped. Its
    // getter and setter do nothing, so only the callback can be observed.
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f)->OnComplete([&] {
        order.push_back("instant");
    });
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"instant"}));
    world.StepSeconds(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"instant", "move 0.5s", "scale 1s"}));
    EXPECT_EQ(t.localScale(), Vec3(2));
}

// The length is 0.5 + 1 + 1 + 1 = 3.5 s, to which the callback adds nothing. At 30 frames a second
// that is 105 frames after frame 1, hence the callback on frame 106.
TEST(Sequence, WaitMoveWaitMoveThenCallback) {
    TestWorld world;
    Transform& t = world.Create("Banner").transform();
    t.SetLocalPosition({-1300, 0, 0});
    int64_t calledAt = -1;
    auto seq = Tweens::Sequence();
    seq->AppendInterval(0.5f);
    seq->Append(Tweens::MoveLocalX(t, 0, 1.0f));
    seq->AppendInterval(1.0f);
    // Built while the banner still stands at -1300, but it must start from 0, where the first move
    // leaves it. The start value therefore has to be read when the item begins, not when it is
    // appended.
    seq->Append(Tweens::MoveLocalX(t, 1300, 1.0f));
    seq->AppendCallback([&] { calledAt = Time::frameCount(); });
    EXPECT_FLOAT_EQ(seq->duration(), 3.5f);
    world.Step();    // frame 1 = time 0
    world.Step(15);  // 0.5 s: the first move begins
    EXPECT_FLOAT_EQ(t.localPosition().x, -1300);
    // The first move ran from 0.5 s to 1.5 s, so it has just ended; the "middle" is the banner's
    // place at x = 0, not halfway through the move.
    world.Step(30);  // 1.5 s: at the middle
    EXPECT_FLOAT_EQ(t.localPosition().x, 0);
    world.Step(30);  // 2.5 s: the second move begins from where the first ended
    EXPECT_NEAR(t.localPosition().x, 0, 0.01);
    // 3.0 s, halfway through the second move. No ease is set here, so only the bounds are checked
    // and not an exact value.
    world.Step(15);
    EXPECT_GT(t.localPosition().x, 0);
    EXPECT_LT(t.localPosition().x, 1300);
    EXPECT_EQ(calledAt, -1);
    world.Step(15);  // 3.5 s
    EXPECT_FLOAT_EQ(t.localPosition().x, 1300);
    EXPECT_EQ(calledAt, 106);
    EXPECT_TRUE(seq->IsComplete());
}

// A joined tween starts together with the item appended before it, so two tweens of 0.2 s still
// make a sequence of 0.2 s.
TEST(Sequence, JoinPlaysAlongsideAndALongFramePlaysEveryItemInOrder) {
    TestWorld world;
    Transform& t = world.Create("Panel").transform();
    std::vector<std::string> order;
    auto seq = Tweens::Sequence();
    // `OnComplete` returns a reference to the tween, so `shared_from_this()` turns it back into
    // the shared pointer that the sequence takes.
    seq->Append(
        Tweens::MoveLocalX(t, 5, 0.2f)->OnComplete([&] { order.push_back("move"); }).shared_from_this());
    seq->Join(Tweens::Scale(t, 0.0f, 0.2f)->OnComplete([&] { order.push_back("scale"); }).shared_from_this());
    seq->AppendCallback([&] { order.push_back("callback"); });
    seq->OnComplete([&] { order.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq->duration(), 0.2f);
    world.Step();
    // 0.3 s is more than the whole 0.2 s sequence, so every item starts and ends within this
    // frame. Each must still reach its end value and call back in order, with the sequence's own
    // callback last.
    world.Step(1, 0.3f);  // one long frame passes everything
    EXPECT_EQ(order, (std::vector<std::string>{"move", "scale", "callback", "sequence"}));
    EXPECT_FLOAT_EQ(t.localPosition().x, 5);
    EXPECT_EQ(t.localScale(), Vec3(0));
}

// Three ways to stop early: `a` is killed where it stands, `b` is killed with completion, which
// takes it to x = 10 and calls back, and `c` loses its target. Only `b` may raise the count.
TEST(Tween, KillStopsWithOrWithoutCompletingAndAGoneTargetStopsQuietly) {
    TestWorld world;
    Transform& a = world.Create("A").transform();
    Transform& b = world.Create("B").transform();
    GameObject& c = world.Create("C");
    int calls = 0;
    // The shared pointers keep the tweens alive after they stop, so their state can still be asked
    // at the end.
    auto ta = Tweens::MoveX(a, 10, 1)->OnComplete([&] { ++calls; }).shared_from_this();
    auto tb = Tweens::MoveX(b, 10, 1)->OnComplete([&] { ++calls; }).shared_from_this();
    auto tc = Tweens::MoveX(c.transform(), 10, 1)->OnComplete([&] { ++calls; }).shared_from_this();
    world.Step(5);
    const float aAtKill = a.position().x;
    ta->Kill();
    tb->Kill(true);
    // `c` must not be touched after the next step; from there on only its tween `tc` is examined.
    Destroy(&c);
    world.Step(40);
    EXPECT_EQ(calls, 1) << "only the kill that completes calls back";
    EXPECT_FLOAT_EQ(a.position().x, aAtKill);
    EXPECT_FLOAT_EQ(b.position().x, 10);
    EXPECT_FALSE(ta->IsActive());
    EXPECT_FALSE(tc->IsActive());
    // Losing the target ends a tween without completing it, so inactive and complete are separate
    // states.
    EXPECT_FALSE(tc->IsComplete());
}

// Each StepSeconds(0.6f) is longer than the 0.5 s tweens, which leaves room for the first frame
// counting as time 0. The scaled tween must gain nothing during the pause and then run its full
// length in the second stretch.
TEST(Tween, ScaledTweensWaitAtTimeScaleZeroAndUnscaledOnesRun) {
    TestWorld world;
    Transform& scaled = world.Create("Scaled").transform();
    Transform& unscaled = world.Create("Unscaled").transform();
    Tweens::MoveX(scaled, 1, 0.5f);
    Tweens::MoveX(unscaled, 1, 0.5f)->SetUnscaledTime();
    Time::SetTimeScale(0);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(scaled.position().x, 0);
    EXPECT_FLOAT_EQ(unscaled.position().x, 1);
    Time::SetTimeScale(1);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(scaled.position().x, 1);
}

// The setter receives a whole colour, so comparing all four channels proves that red, green and
// blue were passed through unchanged.
TEST(Tween, FadeChangesOnlyTheAlphaAndRelativeMovesAddToTheStart) {
    TestWorld world;
    Color c{0.2f, 0.4f, 0.6f, 1};
    Tweens::Fade([&] { return c; }, [&](Color v) { c = v; }, 0, 0.5f);
    Transform& t = world.Create("Window").transform();
    t.SetLocalPosition({100, 0, 0});
    // Relative makes -520 an offset: 100 - 520 = -420. Without it the window would end at -520.
    Tweens::MoveLocalX(t, -520, 0.7f)->SetRelative();
    world.StepSeconds(0.8f);
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_FLOAT_EQ(t.localPosition().x, -420);
}

// All three tweens last 0.5 s and are checked after 0.6 s. The colours are compared exactly, so
// the last update has to land on the target itself and not just near it.
TEST(Tween, FadesMaterialsAndSpriteRenderers) {
    TestWorld world;
    MaterialRef material = MakeMaterial("Rezo/Dissolve", Color(1, 0.5f, 0, 1));
    Tweens::FadeMaterial(material, 0.25f, 0.5f)->SetEase(Ease::Linear);
    Tweens::MaterialFloat(material, "_Level", 1, 0.5f);
    SpriteRenderer& sprite = world.Create("Face").AddComponent<SpriteRenderer>();
    Tweens::SpriteColor(sprite, Color::red, 0.5f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(material->color(), Color(1, 0.5f, 0, 0.25f));
    EXPECT_FLOAT_EQ(material->GetFloat("_Level"), 1);
    EXPECT_EQ(sprite.color, Color::red);
}

struct EaseCase {
    Ease ease;
    // May lie outside 0..1, because an ease such as InBack first pulls away from its target.
    float half;  // value at 0.5
};

class Eases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Eases, StartAtZeroEndAtOneAndPassTheMiddleAsExpected) {
    EXPECT_NEAR(EvaluateEase(GetParam().ease, 0), 0, 1e-5);
    EXPECT_FLOAT_EQ(EvaluateEase(GetParam().ease, 1), 1);
    EXPECT_NEAR(EvaluateEase(GetParam().ease, 0.5f), GetParam().half, 1e-3);
}

// The expected middles follow from the usual formulas: InCubic is 0.5³ = 0.125 and OutCubic 1 -
// 0.125 = 0.875; OutExpo is 1 - 2⁻⁵ = 0.96875; InBack is 0.25 × (2.70158 × 0.5 - 1.70158) =
// -0.0876975. A new ease needs its own value at 0.5 here.
INSTANTIATE_TEST_SUITE_P(Cases, Eases,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::OutBounce, 0.765625f},
                                           EaseCase{Ease::InBack, -0.0876975f},
                                           EaseCase{Ease::OutExpo, 0.96875f}));

}  // namespace
}  // namespace rezo

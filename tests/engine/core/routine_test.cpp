// Routine timings in frames at a fixed frame time, their stop rules, and that their frames are
// freed.
#include "engine/core/routine.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace rezo {
namespace {

// Times coroutines and delayed calls by the frame. Host's routines note in resumedAt and marks
// when they go on; the tests start them with StartCoroutine, advance the world with Step() and
// compare the notes. The first Step() is frame 1, and at normal time scale each adds 1/30 s, so
// the expected frames can be worked out by hand. Other tests end routines in different ways and
// compare Routine::LiveFrames() with an earlier count to show that no coroutine frame stays
// behind.
class Host : public Behaviour {
public:
    std::vector<int64_t> resumedAt;  // frame numbers
    std::vector<std::string> marks;

    Routine WaitSeconds(float s) {
        co_await Wait::Seconds(s);
        resumedAt.push_back(Time::frameCount());
    }
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await Wait::NextFrame();
            resumedAt.push_back(Time::frameCount());
        }
    }
    Routine AtEndOfFrame() {
        co_await Wait::EndOfFrame();
        marks.push_back("end " + std::to_string(Time::frameCount()));
    }
    // Notes whether it resumes inside a physics step and which deltaTime it sees there.
    // std::to_string prints six decimals, so 0.02 reads 0.020000.
    Routine AfterStep() {
        co_await Wait::FixedStep();
        marks.push_back(std::string("step ") + (Time::inFixedTimeStep() ? "in" : "out") + " " +
                        std::to_string(Time::deltaTime()));
    }
    Routine Inner() {
        marks.push_back("inner begins");
        co_await Wait::NextFrame();
        marks.push_back("inner ends");
    }
    Routine Outer() {
        marks.push_back("outer begins");
        co_await Inner();
        marks.push_back("outer resumes " + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) co_await Wait::NextFrame();
    }
    // With frames at 2 the throw comes at the second resume, so inside a frame's routine pass and
    // not within StartCoroutine.
    Routine FailsAfter(int frames) {
        for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
        throw std::runtime_error("data/anim/robot.json: layers: is missing");
    }

protected:
    void Update() override { marks.push_back("update " + std::to_string(Time::frameCount())); }
};

struct SecondsCase {
    float seconds;
    int64_t frame;  // the frame in which the routine resumes when started before frame 1
};

class RoutineSeconds : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(RoutineSeconds, ResumesInTheFirstFrameWithEnoughScaledTime) {
    testing::TestWorld world;
    Host& host = world.Create().AddComponent<Host>();
    host.StartCoroutine(host.WaitSeconds(GetParam().seconds));
    // Twelve frames outlast the longest case: 0.34 s is not reached after ten frames (0.333 s) but
    // is after eleven (0.367 s).
    world.Step(12);
    ASSERT_EQ(host.resumedAt.size(), 1u);
    EXPECT_EQ(host.resumedAt[0], GetParam().frame);
}

// At 1/30 s per frame: three frames hold exactly 0.1 s; 0.15 s needs five.
INSTANTIATE_TEST_SUITE_P(Frames, RoutineSeconds,
                         ::testing::Values(SecondsCase{0.0f, 1}, SecondsCase{0.02f, 1}, SecondsCase{0.1f, 3},
                                           SecondsCase{0.15f, 5}, SecondsCase{0.2f, 6}, SecondsCase{0.34f, 11}));

TEST(Routine, StartRunsAtOnceUpToTheFirstWait) {
    testing::TestWorld world;
    Host& host = world.Create().AddComponent<Host>();
    host.StartCoroutine(host.Outer());
    EXPECT_EQ(host.marks, (std::vector<std::string>{"outer begins", "inner begins"}));
    world.Step();
    // The nested routine ends in frame 1's routine pass, after Update, and the outer goes on.
    EXPECT_EQ(host.marks, (std::vector<std::string>{"outer begins", "inner begins", "update 1", "inner ends",
                                                    "outer resumes 1"}));
}

TEST(Routine, NextFrameWaitBegunInUpdateSkipsThatFramesPass) {
    testing::TestWorld world;
    Host& host = world.Create().AddComponent<Host>();
    world.Step();
    // Frame 1 has run but is still the current count, so the first wait ends in frame 2, and each
    // further wait costs one frame.
    host.StartCoroutine(host.EveryFrame(3));  // as if from frame 1's Update
    world.Step(3);
    EXPECT_EQ(host.resumedAt, (std::vector<int64_t>{2, 3, 4}));
}

TEST(Routine, EndOfFrameAndFixedStep) {
    testing::TestWorld world;
    Host& host = world.Create().AddComponent<Host>();
    world.Step();
    host.marks.clear();
    host.StartCoroutine(host.AtEndOfFrame());
    host.StartCoroutine(host.AfterStep());
    world.Step();
    // AfterStep resumes in the physics part, before Update, and AtEndOfFrame last, although it was
    // started first. deltaTime is the fixed 0.02 s there, not the frame's 1/30 s.
    EXPECT_EQ(host.marks, (std::vector<std::string>{"step in 0.020000", "update 2", "end 2"}));
}

TEST(Routine, TimeScaleZeroHoldsScaledWaitsButNotTheFrame) {
    testing::TestWorld world;
    Host& host = world.Create().AddComponent<Host>();
    host.StartCoroutine(host.WaitSeconds(0.05f));
    host.StartCoroutine(host.AtEndOfFrame());
    Time::SetTimeScale(0);
    world.Step(10);
    EXPECT_TRUE(host.resumedAt.empty());
    ASSERT_GE(host.marks.size(), 2u);
    EXPECT_EQ(host.marks[0], "update 1");  // the frame still runs...
    EXPECT_EQ(host.marks[1], "end 1");     // ...and end-of-frame routines still resume
    Time::SetTimeScale(1);
    world.Step(2);
    // Ten frames at scale 0 added nothing to the wait. Frame 11 brings it to 0.033 s, short of
    // 0.05, and frame 12 to 0.067 s.
    EXPECT_EQ(host.resumedAt, (std::vector<int64_t>{12}));
}

enum class Ending { StopAll, StopOne, Deactivate, Destroy, Return };

class RoutineEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(RoutineEnding, EndsAndFreesItsFrames) {
    const int64_t before = Routine::LiveFrames();
    {
        testing::TestWorld world;
        GameObject& o = world.Create();
        Host& host = o.AddComponent<Host>();
        // Return needs a routine that finishes by itself; the other ways need one that never does,
        // so that only the stop under test can end it.
        RoutineHandle forever = host.StartCoroutine(GetParam() == Ending::Return ? host.EveryFrame(2) : host.Forever());
        host.StartCoroutine(host.Outer());
        // Outer and the Inner it awaits count as one routine, hence 2 and not 3.
        EXPECT_EQ(world.runtime().scheduler().ActiveRoutines(), 2u);
        world.Step();
        switch (GetParam()) {
            case Ending::StopAll: host.StopAllCoroutines(); break;
            case Ending::StopOne: host.StopCoroutine(forever); break;
            case Ending::Deactivate: o.SetActive(false); break;
            case Ending::Destroy: Destroy(&o); break;
            case Ending::Return: break;
        }
        // Leaves time for the slower ways: EveryFrame(2) ends in frame 2, and a destroyed object
        // goes only at the end of a frame.
        world.Step(3);
        EXPECT_EQ(world.runtime().scheduler().ActiveRoutines(), 0u);
        EXPECT_EQ(Routine::LiveFrames(), before);
        if (GetParam() == Ending::Deactivate) {
            // Activating again does not restart them.
            o.SetActive(true);
            world.Step();
            EXPECT_EQ(world.runtime().scheduler().ActiveRoutines(), 0u);
        }
    }
    EXPECT_EQ(Routine::LiveFrames(), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineEnding,
                         ::testing::Values(Ending::StopAll, Ending::StopOne, Ending::Deactivate, Ending::Destroy,
                                           Ending::Return));

TEST(Routine, DisablingTheBehaviourKeepsItsRoutines) {
    testing::TestWorld world;
    Host& host = world.Create().AddComponent<Host>();
    host.StartCoroutine(host.EveryFrame(2));
    // Disabling is weaker than deactivating the object: the routine still resumes in frames 1 and
    // 2.
    host.SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(host.resumedAt, (std::vector<int64_t>{1, 2}));
}

// Stops its routines from inside the one that is running, whose frame must therefore outlive the
// call: the first ++after still executes, the second, behind a wait, does not.
class Stopper : public Behaviour {
public:
    int after = 0;
    Routine StopsItself() {
        co_await Wait::NextFrame();
        StopAllCoroutines();
        ++after;  // runs on until the next wait, then the routine is gone
        co_await Wait::NextFrame();
        ++after;
    }
};

TEST(Routine, ARoutineMayStopItself) {
    const int64_t before = Routine::LiveFrames();
    testing::TestWorld world;
    Stopper& s = world.Create().AddComponent<Stopper>();
    s.StartCoroutine(s.StopsItself());
    world.Step(3);
    EXPECT_EQ(s.after, 1);
    // Read while the world is still alive, so the frame has to be freed by the stop and not by the
    // world's teardown.
    EXPECT_EQ(Routine::LiveFrames(), before);
}

class Invoker : public Behaviour {
public:
    std::vector<int64_t> fired;
    // The pointer to this member is both what gets called and the key by which IsInvoking and
    // CancelInvoke pick the invocation.
    void Fire() { fired.push_back(Time::frameCount()); }
};

TEST(Invocation, OnceRepeatingAndCancelled) {
    testing::TestWorld world;
    GameObject& o = world.Create();
    Invoker& inv = o.AddComponent<Invoker>();
    inv.Invoke(&Invoker::Fire, 0.1f);
    world.Step(4);
    EXPECT_EQ(inv.fired, (std::vector<int64_t>{3}));

    inv.fired.clear();
    inv.InvokeRepeating(&Invoker::Fire, 0.0f, 0.1f);
    EXPECT_TRUE(inv.IsInvoking(&Invoker::Fire));
    // Registered at frame 4's time (0.133 s): due at once, then every 0.1 s of game time.
    world.Step(7);  // frames 5..11
    // Due at 0.133, 0.233 and 0.333 s. Each next time counts from the last due time, not from the
    // frame that fired: counted from frame 5 (0.167 s), the second call would come in frame 8
    // instead of 7.
    EXPECT_EQ(inv.fired, (std::vector<int64_t>{5, 7, 10}));
    inv.CancelInvoke(&Invoker::Fire);
    EXPECT_FALSE(inv.IsInvoking());
    world.Step(6);
    EXPECT_EQ(inv.fired.size(), 3u);

    // Deactivating the object ends its invocations.
    inv.InvokeRepeating(&Invoker::Fire, 0.0f, 0.1f);
    // Off and on again with no frame between: the deactivation itself has to drop the invocation,
    // so fired keeps its 3 earlier entries.
    o.SetActive(false);
    o.SetActive(true);
    world.Step(6);
    EXPECT_EQ(inv.fired.size(), 3u);
}

}  // namespace
// A routine's error is not swallowed: the frame that ran it throws it on, once, to whoever
// handles the game's other errors; the routine itself has ended and its frame is freed.
TEST(Routine, ItsErrorReachesTheFramesCaller) {
    const int64_t before = Routine::LiveFrames();
    {
        testing::TestWorld world;
        Host& host = world.Create().AddComponent<Host>();
        host.StartCoroutine(host.FailsAfter(2));
        world.Step();
        try {
            // Frame 1 passed quietly because the routine only took up its second wait there; the
            // error comes out of this second Step().
            world.Step();
            FAIL() << "the routine's error was dropped";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "data/anim/robot.json: layers: is missing");
        }
        EXPECT_EQ(world.runtime().scheduler().ActiveRoutines(), 0u);
        EXPECT_NO_THROW(world.Step(2)) << "an error is handed on once";
    }
    EXPECT_EQ(Routine::LiveFrames(), before);
}

}  // namespace rezo

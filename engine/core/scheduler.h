#pragma once
// Scheduler: the routines and pending invocations of every behaviour, and the wait lists that
// the frame loop drains at its fixed points (after each physics step, after Update, after
// drawing). Owned by the runtime.

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <coroutine>
#include <functional>
#include <string>
#include <vector>

namespace rezo {

class Behaviour;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    static Scheduler& Current();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle routine);
    void StopAll(const Behaviour& owner);
    size_t ActiveRoutines() const { return activeTasks_; }

    void AddInvocation(const Behaviour& owner, std::string key, std::function<void()> call, float delay,
                       float period);
    void CancelInvocations(const Behaviour& owner, const std::string& key);
    bool HasInvocation(const Behaviour& owner, const std::string& key) const;
    void CancelAllInvocations(const Behaviour& owner);

    // Frame-loop points.
    void ResumeFixedStep();
    void ResumeFrame();  // NextFrame, Seconds, SecondsRealtime, Until
    void RunInvocations();
    void ResumeEndOfFrame();
    // Stops everything (the runtime is going away).
    void Clear();

    // --- called by the awaitables ---
    enum class WaitKind { NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, FixedStep };
    void Suspend(std::coroutine_handle<> leaf, WaitKind kind, double seconds = 0,
                 std::function<bool()> condition = {});

private:
    struct Task {
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        ObjectHandle owner;
        std::coroutine_handle<> root;
    };
    struct Waiting {
        uint32_t slot;
        uint32_t generation;
        std::coroutine_handle<> leaf;
        WaitKind kind;
        double resumeAt;
        std::function<bool()> condition;
        int64_t registeredFrame;
    };
    struct Invocation {
        ObjectHandle owner;
        std::string key;
        std::function<void()> call;
        double nextTime;
        float period;  // < 0: once
        bool cancelled = false;
    };

    bool IsWaitingTaskLive(const Waiting& w) const;
    void ResumeTask(uint32_t slot, std::coroutine_handle<> leaf);
    void FinishTask(uint32_t slot);
    void DrainList(std::vector<Waiting>& list, bool frameRules);

    std::vector<Task> tasks_;
    std::vector<uint32_t> freeTasks_;
    std::vector<uint32_t> runningStack_;
    size_t activeTasks_ = 0;

    std::vector<Waiting> frameWaits_;
    std::vector<Waiting> endOfFrameWaits_;
    std::vector<Waiting> fixedWaits_;
    std::vector<Invocation> invocations_;
    int invocationDepth_ = 0;
    Scheduler* previous_ = nullptr;
};

}  // namespace rezo

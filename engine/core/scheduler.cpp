/*
 * Runs coroutines and timed calls for behaviours from fixed points of the frame loop. Start gives
 * a routine a task slot and resumes it at once; when it waits, Suspend files the suspended
 * coroutine in one of three lists, and a later DrainList pass hands it to ResumeTask, until the
 * root is done or a stop is requested. Handles and waits carry a slot and its generation, so those
 * left over from an ended task no longer match. Delayed and repeating calls sit in a separate list
 * that RunInvocations checks against the scaled clock.
 */
#include "engine/core/scheduler.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <cassert>

namespace rezo {
namespace {

// Frame times are sums of float steps: a wait of exactly three 1/30-s frames must count as
// three frames, not four, so times are compared with a small tolerance.
constexpr double kTimeTolerance = 1e-6;

// The newest living scheduler. Each one remembers its predecessor in previous_, so they must be
// destroyed in reverse order of creation.
Scheduler* gCurrent = nullptr;

}  // namespace

Scheduler::Scheduler() : previous_(gCurrent) {
    gCurrent = this;
    tasks_.push_back(Task{});  // slot 0 unused: a zero handle names nothing
}

Scheduler::~Scheduler() {
    // Clear runs while gCurrent still points here, because destroying a routine's frame runs the
    // destructors of its locals, and these may call Current().
    Clear();
    gCurrent = previous_;
}

Scheduler& Scheduler::Current() {
    assert(gCurrent && "no runtime: create a Runtime before using routines");
    return *gCurrent;
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    uint32_t slot;
    if (!freeTasks_.empty()) {
        slot = freeTasks_.back();
        freeTasks_.pop_back();
    } else {
        slot = static_cast<uint32_t>(tasks_.size());
        tasks_.push_back(Task{});
    }
    Task& t = tasks_[slot];
    t.live = true;
    t.running = false;
    t.stopRequested = false;
    t.owner = owner.handle();
    t.root = routine.release();
    ++activeTasks_;
    // Built before the first resume: a routine that ends without waiting bumps the generation in
    // FinishTask, and the caller then holds a handle that Stop ignores.
    RoutineHandle handle{slot, t.generation};
    ResumeTask(slot, t.root);
    return handle;
}

// leaf is the coroutine that waited, root the outer one whose end ends the task. Resumes nest when
// a routine starts another: if slot 2 starts slot 5 the stack reads 2, 5, and Suspend files the
// wait under 5.
void Scheduler::ResumeTask(uint32_t slot, std::coroutine_handle<> leaf) {
    tasks_[slot].running = true;
    runningStack_.push_back(slot);
    leaf.resume();
    runningStack_.pop_back();
    Task& t = tasks_[slot];  // the vector may have grown while the routine ran
    t.running = false;
    if (t.stopRequested || t.root.done()) FinishTask(slot);
}

void Scheduler::FinishTask(uint32_t slot) {
    Task& t = tasks_[slot];
    if (!t.live) return;
    if (t.running) {
        // A routine stopping itself: its frame is on the stack; it is freed when it suspends.
        t.stopRequested = true;
        return;
    }
    // The slot is released in full before destroy, since destructors in the frame may call back
    // into the scheduler and even reuse this slot. Hence the local copy of root, and no use of t
    // after it.
    auto root = t.root;
    t.root = {};
    t.live = false;
    t.stopRequested = false;
    if (++t.generation == 0) t.generation = 1;
    freeTasks_.push_back(slot);
    --activeTasks_;
    if (root) root.destroy();  // destroys the routines it awaits as well
}

void Scheduler::Stop(RoutineHandle routine) {
    if (routine.slot == 0 || routine.slot >= tasks_.size()) return;
    if (tasks_[routine.slot].generation != routine.generation) return;
    FinishTask(routine.slot);
}

void Scheduler::StopAll(const Behaviour& owner) {
    const ObjectHandle h = owner.handle();
    for (uint32_t slot = 1; slot < tasks_.size(); ++slot) {
        if (tasks_[slot].live && tasks_[slot].owner == h) FinishTask(slot);
    }
}

void Scheduler::Suspend(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                        std::function<bool()> condition) {
    assert(!runningStack_.empty() && "a routine awaited outside StartCoroutine");
    if (runningStack_.empty()) {
        // Resumed by hand, not started: it stays suspended and is freed with its Routine.
        Log::Error("a routine waited without being started by StartCoroutine");
        return;
    }
    const uint32_t slot = runningStack_.back();
    Task& t = tasks_[slot];
    if (t.stopRequested) return;  // stopped while running: it never resumes
    Waiting w{slot, t.generation, leaf, kind, 0, std::move(condition), Time::frameCount()};
    switch (kind) {
        case WaitKind::Seconds: w.resumeAt = Time::timeAsDouble() + seconds; break;
        case WaitKind::SecondsRealtime: w.resumeAt = Time::unscaledTimeAsDouble() + seconds; break;
        default: break;
    }
    switch (kind) {
        case WaitKind::EndOfFrame: endOfFrameWaits_.push_back(std::move(w)); break;
        case WaitKind::FixedStep: fixedWaits_.push_back(std::move(w)); break;
        default: frameWaits_.push_back(std::move(w)); break;
    }
}

// Stopping a task leaves its entries in the wait lists, and this check drops them at the next
// drain. If slot 3 ended at generation 1 and was reused at 2, the old leaf belongs to a destroyed
// frame.
bool Scheduler::IsWaitingTaskLive(const Waiting& w) const {
    const Task& t = tasks_[w.slot];
    return t.live && t.generation == w.generation && !t.stopRequested;
}

void Scheduler::DrainList(std::vector<Waiting>& list, bool frameRules) {
    std::vector<Waiting> current;
    // Emptying the list first means that a routine which waits again while being resumed lands in
    // the new list and is not picked up twice in one pass.
    current.swap(list);
    const int64_t frame = Time::frameCount();
    for (Waiting& w : current) {
        if (!IsWaitingTaskLive(w)) continue;
        bool ready = true;
        if (frameRules) {
            // A wait begun in this frame resumes in a later frame's pass at the earliest.
            if (w.registeredFrame >= frame) {
                ready = false;
            } else if (w.kind == WaitKind::Seconds) {
                // A 0.1 s wait begun at 2.0 has resumeAt 2.1; a frame at 2.0999995 is late enough,
                // as the tolerance lifts it to 2.1000005.
                ready = Time::timeAsDouble() + kTimeTolerance >= w.resumeAt;
            } else if (w.kind == WaitKind::SecondsRealtime) {
                ready = Time::unscaledTimeAsDouble() + kTimeTolerance >= w.resumeAt;
            } else if (w.kind == WaitKind::Until) {
                ready = w.condition();
            }
        }
        if (!ready) {
            list.push_back(std::move(w));
            continue;
        }
        ResumeTask(w.slot, w.leaf);
    }
}

void Scheduler::ResumeFixedStep() { DrainList(fixedWaits_, false); }
void Scheduler::ResumeFrame() { DrainList(frameWaits_, true); }
void Scheduler::ResumeEndOfFrame() { DrainList(endOfFrameWaits_, false); }

void Scheduler::AddInvocation(const Behaviour& owner, std::string key, std::function<void()> call, float delay,
                              float period) {
    invocations_.push_back(
        {owner.handle(), std::move(key), std::move(call), Time::timeAsDouble() + delay, period, false});
}

void Scheduler::CancelInvocations(const Behaviour& owner, const std::string& key) {
    const ObjectHandle h = owner.handle();
    for (Invocation& inv : invocations_) {
        // Only marked here: RunInvocations may be walking the vector by index, so it erases the
        // entries itself once the outermost run ends.
        if (inv.owner == h && (key.empty() || inv.key == key)) inv.cancelled = true;
    }
}

void Scheduler::CancelAllInvocations(const Behaviour& owner) { CancelInvocations(owner, {}); }

bool Scheduler::HasInvocation(const Behaviour& owner, const std::string& key) const {
    const ObjectHandle h = owner.handle();
    for (const Invocation& inv : invocations_) {
        if (!inv.cancelled && inv.owner == h && (key.empty() || inv.key == key)) return true;
    }
    return false;
}

void Scheduler::RunInvocations() {
    ++invocationDepth_;
    const double now = Time::timeAsDouble();
    // Invocations added while these run wait for a later frame.
    const size_t count = invocations_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copy what is needed: a call may add invocations and move the vector.
        if (invocations_[i].cancelled || !Object::Resolve(invocations_[i].owner)) {
            invocations_[i].cancelled = true;
            continue;
        }
        int fired = 0;
        // Missed periods are caught up in one pass: due at 1.0 with period 0.5 and now 2.1, it
        // fires for 1.0, 1.5 and 2.0 and leaves nextTime at 2.5. Beyond 1000 calls the rest stays
        // due for the next pass.
        while (!invocations_[i].cancelled && now + kTimeTolerance >= invocations_[i].nextTime && fired < 1000) {
            auto call = invocations_[i].call;
            // Settled before the call, so that a one-shot is no longer reported by HasInvocation
            // from inside its own call.
            if (invocations_[i].period < 0) {
                invocations_[i].cancelled = true;
            } else {
                // The floor makes nextTime move on even for a period of 0.
                invocations_[i].nextTime += std::max(invocations_[i].period, 1e-4f);
            }
            call();
            ++fired;
            if (!Object::Resolve(invocations_[i].owner)) invocations_[i].cancelled = true;
        }
    }
    --invocationDepth_;
    if (invocationDepth_ == 0) {
        std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
    }
}

void Scheduler::Clear() {
    for (uint32_t slot = 1; slot < tasks_.size(); ++slot) {
        if (tasks_[slot].live) {
            // With running cleared, FinishTask destroys the frame now instead of deferring it, so
            // Clear must not be called from inside a routine.
            tasks_[slot].running = false;
            FinishTask(slot);
        }
    }
    frameWaits_.clear();
    endOfFrameWaits_.clear();
    fixedWaits_.clear();
    invocations_.clear();
}

}  // namespace rezo

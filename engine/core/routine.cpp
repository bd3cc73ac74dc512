/*
 * Counts live coroutine frames through the promise's constructor and destructor, stops exceptions
 * that escape a routine, and hands waits to the scheduler. When a wait suspends, its await_suspend
 * passes the coroutine's handle and a wait kind, with any seconds or condition, to
 * Scheduler::Suspend.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

#include <exception>
#include <string>

namespace rezo {
namespace {
int64_t gLiveFrames = 0;
}

Routine::promise_type::promise_type() { ++gLiveFrames; }
Routine::promise_type::~promise_type() { --gLiveFrames; }

// Once this returns, the coroutine goes on to final_suspend, so a routine awaiting the failed one
// resumes as after a normal return.
void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed: unknown error");
    }
}

int64_t Routine::LiveFrames() { return gLiveFrames; }

namespace Wait {

void Seconds::await_suspend(std::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, Scheduler::WaitKind::Seconds, seconds);
}
void SecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, Scheduler::WaitKind::SecondsRealtime, seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, Scheduler::WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, Scheduler::WaitKind::EndOfFrame);
}
void FixedStep::await_suspend(std::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, Scheduler::WaitKind::FixedStep);
}
void Until::await_suspend(std::coroutine_handle<> h) const {
    // Reached only after await_ready found the condition false.
    Scheduler::Current().Suspend(h, Scheduler::WaitKind::Until, 0, condition);
}

}  // namespace Wait
}  // namespace rezo

#include "engine/core/routine.h"

#include "engine/core/scheduler.h"

#include <exception>
#include <utility>

namespace rezo {
namespace {
int64_t gLiveFrames = 0;
// The first failure of a routine since the runtime last asked: it ends the routine, and the
// frame that ran it hands it on, so it reaches whoever handles the game's other errors.
std::exception_ptr gFailure;
}

Routine::promise_type::promise_type() { ++gLiveFrames; }
Routine::promise_type::~promise_type() { --gLiveFrames; }

void Routine::promise_type::unhandled_exception() {
    if (!gFailure) gFailure = std::current_exception();
}

std::exception_ptr Routine::TakeFailure() { return std::exchange(gFailure, nullptr); }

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

/*
 * Runs a component's lifecycle callbacks and passes its routines and timed calls to the Runtime's
 * scheduler. Activation of the object and SetEnabled both end in Enable or Disable, where
 * activeAndEnabled_ keeps OnEnable and OnDisable from repeating. Start is only queued here.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace rezo {

Behaviour::~Behaviour() {
    if (Runtime::Exists()) {
        Scheduler& s = Runtime::Current().scheduler();
        s.StopAll(*this);
        s.CancelAllInvocations(*this);
    }
}

void Behaviour::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    // Before Awake or on an inactive object only the flag changes; HandleActivated reads it later.
    if (!awoken_ || !gameObject().activeInHierarchy() || destroyRequested()) return;
    if (value) {
        Enable();
    } else {
        Disable();
    }
}

void Behaviour::Enable() {
    if (activeAndEnabled_) return;
    activeAndEnabled_ = true;
    OnActiveAndEnabledChanged();
    OnEnable();
    // OnEnable may have disabled this behaviour again, so the flag is tested once more before
    // Start is queued.
    if (!started_ && !startQueued_ && activeAndEnabled_) Runtime::Current().QueueStart(*this);
}

void Behaviour::Disable() {
    if (!activeAndEnabled_) return;
    activeAndEnabled_ = false;
    OnActiveAndEnabledChanged();
    OnDisable();
}

void Behaviour::HandleActivated() {
    if (!awoken_) {
        // Set before the call, so a nested activation cannot run Awake twice.
        awoken_ = true;
        Awake();
        // Awake may have deactivated its own object.
        if (!gameObject().activeInHierarchy()) return;
    }
    if (enabled_) Enable();
}

void Behaviour::HandleDeactivated() {
    // Deactivation also ends routines and invocations, which SetEnabled(false) does not cancel.
    Disable();
    StopAllCoroutines();
    CancelInvoke();
}

void Behaviour::HandleDestroyed() {
    StopAllCoroutines();
    CancelInvoke();
    // OnDestroy pairs with Awake: a behaviour that never woke gets none, and a repeated call does
    // nothing more.
    if (awoken_ && !destroyedCalled_) {
        destroyedCalled_ = true;
        OnDestroy();
    }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("routine not started: object \"" + gameObject().name() + "\" is inactive");
        return {};
    }
    return Runtime::Current().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle routine) { Runtime::Current().scheduler().Stop(routine); }

void Behaviour::StopAllCoroutines() { Runtime::Current().scheduler().StopAll(*this); }

void Behaviour::AddInvocation(std::string key, std::function<void()> call, float delay, float period) {
    if (!gameObject().activeInHierarchy()) return;
    Runtime::Current().scheduler().AddInvocation(*this, std::move(key), std::move(call), delay, period);
}

void Behaviour::CancelInvocations(const std::string& key) {
    Runtime::Current().scheduler().CancelInvocations(*this, key);
}

bool Behaviour::HasInvocation(const std::string& key) const {
    return Runtime::Current().scheduler().HasInvocation(*this, key);
}

}  // namespace rezo

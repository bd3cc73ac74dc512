#pragma once
// Behaviour: a component with game code. The engine calls its lifecycle in the frame order:
// Awake and OnEnable when its object becomes active, Start before its first FixedUpdate or
// Update, then FixedUpdate, Update and LateUpdate while it is enabled, OnDisable and OnDestroy.

#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <cstring>
#include <functional>
#include <string>

namespace rezo {

class Collider;
class Collision;
class ControllerColliderHit;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and woken.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // --- routines ---
    // Runs the routine at once up to its first wait; it then resumes from the frame loop.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle routine);
    void StopAllCoroutines();

    // --- invocations by member function ---
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        AddInvocation(MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float period) {
        AddInvocation(MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay,
                      period);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvocations(MethodKey(method));
    }
    void CancelInvoke() { CancelInvocations({}); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasInvocation(MethodKey(method));
    }
    bool IsInvoking() const { return HasInvocation({}); }

    // --- lifecycle, overridden by game code ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- contacts (sent by the physics world after each step) ---
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

protected:
    Behaviour() = default;

    // Engine-side hook: isActiveAndEnabled() has just changed (before OnEnable, after OnDisable's
    // cause), for engine behaviours that others fold in (a renderer in a static batch).
    virtual void OnActiveAndEnabledChanged() {}

    void HandleActivated() override;
    void HandleDeactivated() override;
    void HandleDestroyed() override;

private:
    friend class Runtime;
    friend class GameObject;

    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void AddInvocation(std::string key, std::function<void()> call, float delay, float period);
    void CancelInvocations(const std::string& key);
    bool HasInvocation(const std::string& key) const;
    void Enable();
    void Disable();

    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyedCalled_ = false;
    size_t runtimeIndex_ = 0;
};

}  // namespace rezo

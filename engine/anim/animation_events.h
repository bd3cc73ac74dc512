#pragma once
// AnimationEvents: the registry from event names to member functions of behaviours, which is how
// a clip's event reaches game code ("FloorDestruction" calls OniBoss::FloorDestruction).
//
//     AnimationEvents::Register("ActivateAttackCol", &OniBoss::ActivateAttackCol);

#include "engine/anim/animation_clip.h"
#include "engine/core/behaviour.h"

#include <functional>
#include <string>
#include <type_traits>

namespace rezo {

class GameObject;

class AnimationEvents {
public:
    using Handler = std::function<bool(Behaviour&, const AnimationEvent&)>;

    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(name, [method](Behaviour& b, const AnimationEvent&) {
            return Call<T>(b, [&](T& t) { (t.*method)(); });
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(float)) {
        Add(name, [method](Behaviour& b, const AnimationEvent& e) {
            return Call<T>(b, [&](T& t) { (t.*method)(e.floatParameter); });
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(int)) {
        Add(name, [method](Behaviour& b, const AnimationEvent& e) {
            return Call<T>(b, [&](T& t) { (t.*method)(e.intParameter); });
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(const std::string&)) {
        Add(name, [method](Behaviour& b, const AnimationEvent& e) {
            return Call<T>(b, [&](T& t) { (t.*method)(e.stringParameter); });
        });
    }

    // Calls the event's method on every enabled behaviour of `target` that has it; returns how
    // many were called (none: the event is logged as unheard, as a designer's typo would be).
    static int Send(GameObject& target, const AnimationEvent& event);
    static bool IsRegistered(const std::string& name);

private:
    template <class T, class F>
    static bool Call(Behaviour& b, F&& f) {
        T* t = dynamic_cast<T*>(&b);
        if (!t) return false;
        f(*t);
        return true;
    }
    static void Add(const std::string& name, Handler handler);
};

}  // namespace rezo

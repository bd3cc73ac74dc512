/*
 * Wraps getter and setter pairs in value tweens and hands them to the TweenSystem, which advances
 * them in its frame pass. The transform factories go through PlayOn, which also sets the target
 * that Kill matches on; the factories for plain values go straight to the system and set no
 * target. No start value is read here: a tween calls its getter when it begins, so the caller can
 * still change settings on the returned tween.
 */
#include "engine/tween/tweens.h"

#include "engine/core/ref.h"
#include "engine/tween/tween_system.h"

namespace rezo::Tweens {
namespace {

// The target is set before the tween is handed over, so TweenSystem::Kill can find it by this
// transform's handle from the start.
TweenRef PlayOn(Transform& transform, TweenRef tween) {
    tween->SetTarget(&transform);
    return TweenSystem::Get().Play(std::move(tween));
}

// Getters and setters of a transform through its handle: never touches a deleted transform.
template <class Get, class Set>
TweenRef TransformTween(Transform& transform, Vec3 to, float duration, Get get, Set set) {
    // The lambdas outlive this call, so they hold the handle by value. Once the transform is gone
    // the getter yields zero and the setter does nothing.
    Ref<Transform> ref(transform);
    return PlayOn(transform,
                  std::make_shared<ValueTween<Vec3>>([ref, get]() { return ref ? get(*ref) : Vec3(0); },
                                                     [ref, set](Vec3 v) {
                                                         if (ref) set(*ref, v);
                                                     },
                                                     to, duration));
}

// The one-number form of TransformTween: the tween holds a single float, and the setter decides
// which axis it goes to.
template <class Get, class Set>
TweenRef AxisTween(Transform& transform, float to, float duration, Get get, Set set) {
    Ref<Transform> ref(transform);
    return PlayOn(transform,
                  std::make_shared<ValueTween<float>>([ref, get]() { return ref ? get(*ref) : 0.0f; },
                                                      [ref, set](float v) {
                                                          if (ref) set(*ref, v);
                                                      },
                                                      to, duration));
}

Vec3 WorldPos(Transform& t) { return t.position(); }
Vec3 LocalPos(Transform& t) { return t.localPosition(); }

// The setter reads the position afresh on each step and replaces one component, so MoveX and MoveY
// can run together on one transform. With Axis 0 and v = 5, a position of (1, 2, 3) becomes (5, 2,
// 3).
template <int Axis>
TweenRef WorldAxis(Transform& transform, float to, float duration) {
    return AxisTween(
        transform, to, duration, [](Transform& t) { return t.position()[Axis]; },
        [](Transform& t, float v) {
            Vec3 p = t.position();
            p[Axis] = v;
            t.SetPosition(p);
        });
}

// Works as WorldAxis does, but reads and writes the position relative to the parent, so a moving
// parent still carries the object along.
template <int Axis>
TweenRef LocalAxis(Transform& transform, float to, float duration) {
    return AxisTween(
        transform, to, duration, [](Transform& t) { return t.localPosition()[Axis]; },
        [](Transform& t, float v) {
            Vec3 p = t.localPosition();
            p[Axis] = v;
            t.SetLocalPosition(p);
        });
}

}  // namespace

// Writes all three components on each step, so it overrides a single-axis tween that ran earlier
// in the same pass.
TweenRef Move(Transform& transform, Vec3 to, float duration) {
    return TransformTween(transform, to, duration, WorldPos, [](Transform& t, Vec3 v) { t.SetPosition(v); });
}
TweenRef MoveX(Transform& transform, float to, float duration) {
    return WorldAxis<0>(transform, to, duration);
}
TweenRef MoveY(Transform& transform, float to, float duration) {
    return WorldAxis<1>(transform, to, duration);
}
TweenRef MoveZ(Transform& transform, float to, float duration) {
    return WorldAxis<2>(transform, to, duration);
}

TweenRef MoveLocal(Transform& transform, Vec3 to, float duration) {
    return TransformTween(transform, to, duration, LocalPos,
                          [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}
TweenRef MoveLocalX(Transform& transform, float to, float duration) {
    return LocalAxis<0>(transform, to, duration);
}
TweenRef MoveLocalY(Transform& transform, float to, float duration) {
    return LocalAxis<1>(transform, to, duration);
}
TweenRef MoveLocalZ(Transform& transform, float to, float duration) {
    return LocalAxis<2>(transform, to, duration);
}

TweenRef Scale(Transform& transform, Vec3 to, float duration) {
    return TransformTween(
        transform, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}
// Spreads the number over the three axes, so 2 ends at (2, 2, 2) whatever the proportions were at
// the start.
TweenRef Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vec3(to), duration);
}

// The getter and setter are kept for as long as the tween lives, so whatever they capture must
// live that long too. Kill by object finds such a tween only if the caller sets a target on it.
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return TweenSystem::Get().Play(
        std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), to, duration));
}
TweenRef To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration) {
    return TweenSystem::Get().Play(
        std::make_shared<ValueTween<Vec2>>(std::move(getter), std::move(setter), to, duration));
}
TweenRef To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration) {
    return TweenSystem::Get().Play(
        std::make_shared<ValueTween<Vec3>>(std::move(getter), std::move(setter), to, duration));
}
TweenRef ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    return TweenSystem::Get().Play(
        std::make_shared<ValueTween<Color>>(std::move(getter), std::move(setter), to, duration));
}
TweenRef Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
    // A tween of the alpha alone, so colour changes made meanwhile are kept.
    auto get = [getter]() { return getter().a; };
    // Reads the colour again just before writing. If the red changes to 0.2 halfway through, the
    // next step writes that 0.2 back with the new alpha.
    auto set = [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return To(get, set, alpha, duration);
}

SequenceRef Sequence() {
    // The type needs its namespace here because this function's own name hides it.
    auto sequence = std::make_shared<rezo::Sequence>();
    TweenSystem::Get().Play(sequence);
    return sequence;
}

TweenRef Play(TweenRef tween) { return TweenSystem::Get().Play(std::move(tween)); }

int Kill(const Object& target, bool complete) {
    // Uses Find rather than Get, so that killing tweens before any was played does not create the
    // system; the count is then 0.
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Kill(target, complete) : 0;
}

}  // namespace rezo::Tweens

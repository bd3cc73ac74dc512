#pragma once
// ValueTween<T>: a tween of one value read and written through a getter and a setter (a float,
// a 2- or 3-vector, a colour). The start value is read when the tween begins.

#include "engine/math/types.h"
#include "engine/tween/tween.h"

#include <functional>

namespace rezo {

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color LerpValue(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float AddValue(float a, float b) { return a + b; }
inline Vec2 AddValue(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 AddValue(Vec3 a, Vec3 b) { return a + b; }
inline Color AddValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A tween of one value between its start and an end.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Begin() override {
        start_ = getter_();
        if (relative()) end_ = AddValue(start_, end_);
    }
    void Apply(float p) override { setter_(LerpValue(start_, end_, p)); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

}  // namespace rezo

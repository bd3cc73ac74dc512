#pragma once
// Tweens: the factories of the tweens the game plays on objects and values. Each returns the
// running tween, so its settings can follow; the tween is bound to its object and stops if that
// object goes. Interface elements have their own in engine/ui/ui_tweens.h.

#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/value_tween.h"

namespace rezo {

namespace Tweens {

// World position.
TweenRef Move(Transform& transform, Vec3 to, float duration);
TweenRef MoveX(Transform& transform, float to, float duration);
TweenRef MoveY(Transform& transform, float to, float duration);
TweenRef MoveZ(Transform& transform, float to, float duration);
// Local position, or one of its axes.
TweenRef MoveLocal(Transform& transform, Vec3 to, float duration);
TweenRef MoveLocalX(Transform& transform, float to, float duration);
TweenRef MoveLocalY(Transform& transform, float to, float duration);
TweenRef MoveLocalZ(Transform& transform, float to, float duration);
// Local scale (a number scales all three axes).
TweenRef Scale(Transform& transform, Vec3 to, float duration);
TweenRef Scale(Transform& transform, float to, float duration);

// Any value through a getter and a setter: a material's colour, a volume...
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
TweenRef To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
TweenRef To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration);
TweenRef ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
// The alpha of a colour, the rest kept.
TweenRef Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);

// An empty sequence, playing.
SequenceRef Sequence();

// Plays a tween made elsewhere (a custom ValueTween).
TweenRef Play(TweenRef tween);
// Stops every tween of `target` (optionally jumping them to their ends); returns how many.
int Kill(const Object& target, bool complete = false);

}  // namespace Tweens

}  // namespace rezo

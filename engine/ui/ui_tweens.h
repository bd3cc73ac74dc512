#pragma once
// UiTweens: tweens of interface elements: fades and colour changes of images and texts, and
// moves of an element's anchored position. Like every tween they play on scaled time unless
// set to unscaled (SetUnscaledTime), and stop if their element goes.

#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace rezo::UiTweens {

TweenRef Fade(Graphic& graphic, float alpha, float duration);
TweenRef ColorTo(Graphic& graphic, Color to, float duration);
TweenRef MoveAnchored(RectTransform& element, Vec2 to, float duration);
TweenRef Size(RectTransform& element, Vec2 to, float duration);

}  // namespace rezo::UiTweens

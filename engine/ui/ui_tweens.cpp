/*
 * Builds tweens over one property of an interface element, each read and written through a pair of
 * lambdas. The lambdas hold a Ref, not a plain reference, so if the element is gone the getter
 * gives a neutral value and the setter writes nothing. SetTarget names the element as the tween's
 * target, and the tween is returned for the caller to adjust.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/ref.h"

namespace rezo::UiTweens {

// Fade and ColorTo both write the whole colour, so when run together on one graphic each
// overwrites what the other wrote.
TweenRef Fade(Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> ref(graphic);
    auto t = Tweens::Fade([ref] { return ref ? ref->color : Color::clear; },
                          [ref](Color c) {
                              if (ref) ref->color = c;
                          },
                          alpha, duration);
    t->SetTarget(&graphic);
    return t;
}

TweenRef ColorTo(Graphic& graphic, Color to, float duration) {
    Ref<Graphic> ref(graphic);
    auto t = Tweens::ColorTo([ref] { return ref ? ref->color : Color::clear; },
                             [ref](Color c) {
                                 if (ref) ref->color = c;
                             },
                             to, duration);
    t->SetTarget(&graphic);
    return t;
}

TweenRef MoveAnchored(RectTransform& element, Vec2 to, float duration) {
    Ref<RectTransform> ref(element);
    auto t = Tweens::To([ref] { return ref ? ref->anchoredPosition() : Vec2(0); },
                        [ref](Vec2 v) {
                            if (ref) ref->SetAnchoredPosition(v);
                        },
                        to, duration);
    t->SetTarget(&element);
    return t;
}

TweenRef Size(RectTransform& element, Vec2 to, float duration) {
    Ref<RectTransform> ref(element);
    auto t = Tweens::To([ref] { return ref ? ref->size() : Vec2(0); },
                        [ref](Vec2 v) {
                            if (ref) ref->SetSize(v);
                        },
                        to, duration);
    t->SetTarget(&element);
    return t;
}

}  // namespace rezo::UiTweens

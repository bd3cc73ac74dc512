/*
 * Wraps the reading and writing of a property in two functions and hands them to the generic tween
 * builders. Material tweens capture the shared reference, so the change shows on everything drawn
 * with that material. Sprite tweens capture a Ref that can go empty, and also bind the sprite as
 * the tween's target.
 */
#include "engine/tween/render_tweens.h"

#include "engine/core/ref.h"
#include "engine/tween/tweens.h"

namespace rezo::Tweens {

// The property name is copied into both functions, since the caller's string may be gone before
// the tween uses it.
TweenRef MaterialColor(MaterialRef material, Color to, float duration, const std::string& property) {
    return ColorTo([material, property] { return material->GetColor(property); },
                   [material, property](Color c) { material->SetColor(property, c); }, to, duration);
}

TweenRef FadeMaterial(MaterialRef material, float alpha, float duration, const std::string& property) {
    return Fade([material, property] { return material->GetColor(property); },
                [material, property](Color c) { material->SetColor(property, c); }, alpha, duration);
}

TweenRef MaterialFloat(MaterialRef material, const std::string& property, float to, float duration) {
    return To([material, property] { return material->GetFloat(property); },
              [material, property](float v) { material->SetFloat(property, v); }, to, duration);
}

TweenRef SpriteColor(SpriteRenderer& sprite, Color to, float duration) {
    Ref<SpriteRenderer> ref(sprite);
    auto t = ColorTo([ref] { return ref ? ref->color : Color::clear; },
                     [ref](Color c) {
                         // Checked even though the sprite is the target, because a later SetTarget
                         // on the tween can replace that binding.
                         if (ref) ref->color = c;
                     },
                     to, duration);
    t->SetTarget(&sprite);
    return t;
}

TweenRef FadeSprite(SpriteRenderer& sprite, float alpha, float duration) {
    Ref<SpriteRenderer> ref(sprite);
    auto t = Fade([ref] { return ref ? ref->color : Color::clear; },
                  [ref](Color c) {
                      if (ref) ref->color = c;
                  },
                  alpha, duration);
    t->SetTarget(&sprite);
    return t;
}

}  // namespace rezo::Tweens

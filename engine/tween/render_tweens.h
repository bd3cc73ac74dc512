#pragma once
// Tweens of what the renderer draws: a material's colour or float property (a dissolve's
// "_Level", a rim flash's "_FresnelPower"), its fade, and a sprite renderer's colour and fade.
// They hold the material they change, and stop if a sprite renderer goes.

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

#include <string>

namespace rezo::Tweens {

TweenRef MaterialColor(MaterialRef material, Color to, float duration,
                       const std::string& property = "_Color");
TweenRef FadeMaterial(MaterialRef material, float alpha, float duration,
                      const std::string& property = "_Color");
TweenRef MaterialFloat(MaterialRef material, const std::string& property, float to, float duration);
TweenRef SpriteColor(SpriteRenderer& sprite, Color to, float duration);
TweenRef FadeSprite(SpriteRenderer& sprite, float alpha, float duration);

}  // namespace rezo::Tweens

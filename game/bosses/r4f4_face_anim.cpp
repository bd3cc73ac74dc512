/*
 * Lets animation events change the face on the boss's screen. The first Awake registers the
 * methods by name; each face then goes through SetOffset, which moves the texture of the material
 * Screen returns, while the fades change that material's colour.
 */
#include "game/bosses/r4f4_face_anim.h"

#include "engine/anim/animation_events.h"
#include "engine/tween/tweens.h"

namespace rezo {

namespace {

void RegisterFaceEvents() {
    // The static initialiser runs once for the whole program, however many screens wake up.
    static const bool registered = [] {
        AnimationEvents::Register("NormarFace", &R4F4FaceAnim::NormarFace);
        AnimationEvents::Register("DamageFace", &R4F4FaceAnim::DamageFace);
        AnimationEvents::Register("ScaryFace", &R4F4FaceAnim::ScaryFace);
        AnimationEvents::Register("DieFace", &R4F4FaceAnim::DieFace);
        AnimationEvents::Register("FadeFace", &R4F4FaceAnim::FadeFace);
        AnimationEvents::Register("FadeFaceOff", &R4F4FaceAnim::FadeFaceOff);
        AnimationEvents::Register("FaceOff", &R4F4FaceAnim::FaceOff);
        return true;
    }();
    (void)registered;
}

}  // namespace

void R4F4FaceAnim::Awake() { RegisterFaceEvents(); }

// The tweens need no setting up of their own here.
void R4F4FaceAnim::Start() {}

MaterialRef R4F4FaceAnim::Screen() {
    // Slot 1 exists only with two or more materials; otherwise the result is null and callers do
    // nothing.
    MeshRenderer* screen = r4F4Screen.get();
    if (!screen || screen->sharedMaterials().size() < 2) return nullptr;
    return screen->GetMaterial(1);
}

void R4F4FaceAnim::SetOffset(Vec2 offset) {
    if (MaterialRef m = Screen()) m->SetTextureOffset("_MainTex", offset);
}

void R4F4FaceAnim::NormarFace() { SetOffset({0, 0}); }
// On a repeating texture whole units change nothing, so (1, 1.5) shows the same cell as (0, 0.5).
void R4F4FaceAnim::DamageFace() { SetOffset({1, 1.5f}); }
void R4F4FaceAnim::ScaryFace() { SetOffset({1.5f, 0}); }
void R4F4FaceAnim::DieFace() { SetOffset({1.5f, 1.5f}); }

void R4F4FaceAnim::FadeFace() {
    MaterialRef m = Screen();
    if (!m) return;
    // The lambdas hold their own copy of m, since the tween outlasts this call by a second.
    Tweens::ColorTo([m] { return m->color(); }, [m](Color c) { m->SetColor(c); }, Color::white, kFadeTime);
}

void R4F4FaceAnim::FadeFaceOff() {
    MaterialRef m = Screen();
    if (!m) return;
    Tweens::ColorTo([m] { return m->color(); }, [m](Color c) { m->SetColor(c); }, Color::black, kFadeTime);
}

void R4F4FaceAnim::FaceOff() {
    if (MaterialRef m = Screen()) m->SetColor(Color::black);
}

}  // namespace rezo

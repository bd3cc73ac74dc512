/*
 * Passes the player's state to the animator as named parameters, then derives from them each frame
 * the layer weights and the fading recoil. Every call does nothing while no animator is set.
 */
#include "game/player/character_animation.h"

#include "engine/core/time.h"

namespace rezo {

void CharacterAnimation::SetSpeed(float speed) {
    if (Animator* a = playerAnim.get()) a->SetFloat("speed", speed);
}

void CharacterAnimation::SetIsShooting(bool val) {
    if (Animator* a = playerAnim.get()) a->SetBool("isShooting", val);
}

void CharacterAnimation::ShootForce(float force) {
    Animator* a = playerAnim.get();
    if (!a) return;
    a->SetFloat("ShootForce", 0);
    a->SetFloat("ShootForce", force);
}

void CharacterAnimation::TriggerEspecialMove() {
    if (Animator* a = playerAnim.get()) a->SetTrigger("dash");
}

void CharacterAnimation::TriggerHit() {
    if (Animator* a = playerAnim.get()) a->SetTrigger("hit");
}

void CharacterAnimation::SetWalkDir(Vec2 dir) {
    Animator* a = playerAnim.get();
    if (!a) return;
    a->SetFloat("fordward", dir.y);
    a->SetFloat("right", dir.x);
}

void CharacterAnimation::ChangeWeightLayer(int layer, float val) {
    Animator* a = playerAnim.get();
    // Animators with fewer layers are tolerated: an index outside the range is dropped.
    if (a && layer >= 0 && layer < a->layerCount()) a->SetLayerWeight(layer, val);
}

void CharacterAnimation::SetEnable(bool state) {
    if (Animator* a = playerAnim.get()) a->SetEnabled(state);
}

void CharacterAnimation::Update() {
    Animator* a = playerAnim.get();
    if (!a) return;
    // Recomputed every frame, so a weight set elsewhere for the walk or shooting layer does not
    // last.
    ChangeWeightLayer(kWalkLayer, a->GetFloat("speed") > 0 ? 1.0f : 0.0f);
    ChangeWeightLayer(kShootLayer, a->GetBool("isShooting") ? 1.0f : 0.0f);
    const float recoil = a->GetFloat("ShootForce");
    if (recoil > 0) {
        // Fades by 1 per second, so a force of 0.3 lasts about 0.3 seconds; the last step may end
        // slightly below 0, where the fading stops.
        returShootRecoil = recoil - Time::deltaTime();
        a->SetFloat("ShootForce", returShootRecoil);
    }
}

}  // namespace rezo

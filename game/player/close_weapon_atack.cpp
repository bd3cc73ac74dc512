#include "game/player/close_weapon_atack.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/core/i_damageable.h"
#include "game/core/singleton.h"
#include "game/player/player_movement.h"
#include "game/player/pull_controller.h"

#include <algorithm>
#include <vector>

namespace rezo {

void CloseWeaponAtack::Awake() {
    // The swing's clip opens and closes the hit window through these events.
    static const bool registered = [] {
        AnimationEvents::Register("ActivarCollision", &CloseWeaponAtack::ActivarCollision);
        AnimationEvents::Register("DesactivarCollision", &CloseWeaponAtack::DesactivarCollision);
        return true;
    }();
    (void)registered;
}

void CloseWeaponAtack::Start() {
    Singleton::Instance().SetAtack(false);
    activeCollision = false;
    source = FindObjectOfType<AudioSource>();
}

void CloseWeaponAtack::ActivarCollision() {
    activeCollision = true;
    if (AudioSource* s = source.get(); s && swingSound) s->PlayOneShot(swingSound, 0.7f);
}

void CloseWeaponAtack::DesactivarCollision() { activeCollision = false; }

namespace {

// Space itself, as well as whatever drives the "melee" control (a scripted key press of Space
// reaches the key but not the control).
bool MeleeDown() { return Input::GetKeyDown(Key::Space) || Input::ControlDown("melee"); }

}  // namespace

bool CloseWeaponAtack::MeleeAllowed() const {
    // As the dash: not when dead, while the floor is built, in a cinematic, or while the controls
    // panel is hidden (a dialogue or pop-up, whose text Space moves on).
    const Singleton& run = Singleton::Instance();
    if (run.InCinematic() || run.LoadingScreenRunning()) return false;
    const PlayerMovement* p = player.get();
    if (!p) return true;
    const GameObject* panel = p->gameplayHUD.get();
    return !p->morir && (!panel || panel->activeInHierarchy());
}

bool CloseWeaponAtack::MeleePressed() {
    bool pressed = pendingPress;
    pendingPress = false;
    if (MeleeDown() && pressFrame != Time::frameCount()) {
        pressFrame = Time::frameCount();
        pressed = MeleeAllowed();
    }
    return pressed;
}

void CloseWeaponAtack::FixedUpdate() {
    if (MeleePressed()) StartCoroutine(ActiveAtack());
    if (activeCollision && !Singleton::Instance().Atack()) {
        Strike();
        activeCollision = false;
    }
}

void CloseWeaponAtack::Update() {
    // A press in a frame that ran no physics step waits for the next step, unless the game is
    // paused: a press in the pause menu is not a swing once it closes.
    if (MeleeDown() && pressFrame != Time::frameCount()) {
        pressFrame = Time::frameCount();
        pendingPress = MeleeAllowed() && Time::timeScale() > 0;
    }
    // The weapon is in the hand while an attack lasts and until the swing has followed through,
    // on the back or hip otherwise.
    const Animator* a = anim.get();
    const bool swinging = a && a->isActiveAndEnabled() && a->GetCurrentAnimatorStateInfo(0).IsName("Melee");
    const bool drawn = Singleton::Instance().Atack() || swinging;
    if (GameObject* d = drawnWeapon.get(); d && d->activeSelf() != drawn) d->SetActive(drawn);
    if (GameObject* s = sheathedWeapon.get(); s && s->activeSelf() == drawn) s->SetActive(!drawn);
}

Routine CloseWeaponAtack::ActiveAtack() {
    const int mine = ++atackCount;
    Singleton::Instance().SetAtack(true);
    if (Animator* a = anim.get()) a->SetTrigger("melee");
    co_await Wait::Seconds(kAtackTime);
    if (mine == atackCount) Singleton::Instance().SetAtack(false);
}

void CloseWeaponAtack::Strike() {
    const Transform* box = hitPos.get();
    if (!box || !weapon) return;
    const std::vector<Collider*> found =
        Physics::OverlapBox(box->position(), weapon->atackRange, box->rotation(), Enemies);
    std::vector<IDamageable*> struck;
    const Vec3 from = transform().position();
    for (Collider* collider : found) {
        Log::Info("Taking Damages");
        // An enemy of several colliders takes one blow.
        GameObject& hit = collider->gameObject();
        IDamageable* victim = hit.GetComponentInParent<IDamageable>();
        if (!victim || std::find(struck.begin(), struck.end(), victim) != struck.end()) continue;
        struck.push_back(victim);
        const Vec3 at = hit.transform().position();
        if (PullController* effects = hitEffects.get()) {
            if (GameObject* burst = effects->Next()) {
                burst->transform().SetPosition(at + Vec3(0, 1, 0));
                if (auto* p = burst->GetComponentInChildren<ParticleSystem>()) p->Play();
            }
        }
        // Away from the player on the ground plane, unnormalised as a bullet's push is.
        victim->Hurt(weapon->damage);
        victim->EnableKnockback(Vec3(at.x - from.x, 0, at.z - from.z), kPushFrames, weapon->knockback);
    }
}

}  // namespace rezo

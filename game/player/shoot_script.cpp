/*
 * Runs the gun on three timers that ShootPlayer advances each frame while the player may act.
 * Recargar fills the magazine, and its velRecarga stays above zero during a reload, which halts
 * the charge that CargaTiro builds in cargaTiro; shootCounter then spaces the shots. A shot only
 * activates the next object of the pool that Start builds, so firing creates no bullets. The
 * passives live in the run state's slots and are given to the pooled bullets again whenever a slot
 * fills or the weapon changes.
 */
#include "game/player/shoot_script.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/pasiva.h"
#include "game/core/singleton.h"
#include "game/player/bullet_behavior.h"
#include "game/player/character_animation.h"
#include "game/player/player_movement.h"

#include <string>

namespace rezo {

Vec2 ShootScript::AimStick() const {
    // An assigned on-screen stick wins even while centred; the input stick is not asked then.
    if (Joystick* stick = JoystickShoot.get()) return stick->Direction();
    return Input::Stick("aim");
}

void ShootScript::Start() {
    animChar = GetComponent<CharacterAnimation>();
    player = GetComponent<PlayerMovement>();
    Transform* flash = shootParticle ? &shootParticle->transform() : nullptr;
    if (BulletBehavior* b = bulletBehavior.get()) b->InitiealizeBullet(firePoint.get(), flash);
    if (GameObject* controller = GameObject::Find("GameController")) Source = controller->GetComponent<AudioSource>();

    Singleton& run = Singleton::Instance();
    run.SetWeaponType(run.ActualWeapon());
    if (Weapons.empty()) return;  // a shooter without guns cannot fire
    // ran indexes both Weapons and BulletsPosibles, so the two lists must keep the same order.
    ran = tuto ? 0 : Random::RangeInt(0, static_cast<int>(Weapons.size()));
    run.SetActualWeapon(ran);
    // A gun without a matching bullet leaves the pool empty, and ShootPlayer then returns before
    // it reads an entry.
    bullet = ran < static_cast<int>(BulletsPosibles.size()) ? BulletsPosibles[ran] : nullptr;
    ActualWeapon = Weapons[ran];

    Bullets.clear();
    if (bullet) {
        const Vec3 at = firePoint ? firePoint->position() : transform().position();
        const Quat facing = firePoint ? firePoint->rotation() : transform().rotation();
        for (int i = 0; i < kPoolSize; ++i) {
            GameObject& copy = Instantiate(*bullet, at, facing);
            copy.SetName("bullet" + std::to_string(i));
            if (auto* b = copy.GetComponent<BulletBehavior>()) b->InitiealizeBullet(firePoint.get(), flash);
            Bullets.emplace_back(copy);
        }
        if (!bulletBehavior) bulletBehavior = Bullets.front()->GetComponent<BulletBehavior>();
    }
    ibullet = 0;

    shootCounter = 0;
    velRecarga = 0;
    cargaTiro = 0;
    ShowWeapon();
    // The shooter starts with an empty magazine and reloads first.
    activeBullets = 0;
    // Needs ActualWeapon, ran and Source from above; it may play the reload sound and counts the
    // first frame time.
    Recargar();
    ApplyHeldPasivas();
    if (EventManager* hub = EventManager::instance.get()) hub->ExChangeUISprite(Weapons[ran]->weaponSprite);
}

void ShootScript::Update() {
    // A dead player holds fire: death does not close the run state's gate, and a push that
    // ends after it opens it again.
    const PlayerMovement* body = player.get();
    const bool dead = body && body->morir;
    if (Singleton::Instance().CanMove() && !Singleton::Instance().LoadingScreenRunning() && !dead) {
        ShootPlayer();
        ShowWeapon();
    }
    Log::Info([] { return "ArmaActual: " + std::to_string(Singleton::Instance().ActualWeapon()); });
}

void ShootScript::ShootPlayer() {
    if (!ActualWeapon) return;
    Recargar();
    CargaTiro();
    const Vec2 aim = AimStick();
    if (aim.x == 0 && aim.y == 0) {
        isShooting = false;
        // Held at the delay while the stick is centred, so each new push waits 0.15 s: three
        // frames of 0.05 s.
        shootCounter = kFirstShotDelay;
        return;
    }
    isShooting = true;
    shootCounter -= Time::deltaTime();
    if (shootCounter > kTimeEpsilon) return;
    // Out of bullets or shots: the counter stays spent, so a shot follows as soon as this clears.
    if (ibullet >= static_cast<int>(Bullets.size()) || activeBullets <= 0) return;
    // Restarted before the charge check, so a gun not yet charged tries again one fireRate later.
    shootCounter = ActualWeapon->fireRate;
    if (Bullets.empty() || !Bullets[ibullet] || cargaTiro < ActualWeapon->tiempoCargaTiro - kTimeEpsilon) return;
    // Wraps one entry early: after index 13 of 15 the next shot uses 0.
    if (ibullet >= static_cast<int>(Bullets.size()) - 1) ibullet = 0;

    if (ParticleSystem* flash = shootParticle.get()) flash->Play();
    if (CharacterAnimation* anim = animChar.get()) anim->ShootForce(kShootForce);
    // A bullet still in flight or in its impact phase is active already: that shot is lost.
    if (GameObject* shot = Bullets[ibullet].get()) shot->SetActive(true);
    ibullet += 1;
    cargaTiro = 0;
    activeBullets -= 1;
}

void ShootScript::Recargar() {
    if (activeBullets > 0 || !ActualWeapon) return;
    // velRecarga is zero only at the start of a reload, so the sound does not repeat on later
    // frames.
    if (velRecarga <= 0 && ActualWeapon->rechargeSound) {
        if (AudioSource* source = Source.get()) source->PlayOneShot(ActualWeapon->rechargeSound, ActualWeapon->volume);
    }
    // Tested before the time is added, so a 0.1 s reload with 0.05 s frames fills on the third
    // call.
    if (velRecarga >= ActualWeapon->tiempoRecarga - kTimeEpsilon) {
        activeBullets = Weapons[ran]->tamañoCartucho;
        velRecarga = 0;
    } else {
        velRecarga += Time::deltaTime();
    }
}

void ShootScript::CargaTiro() {
    const Vec2 aim = AimStick();
    if (aim.x == 0 && aim.y == 0) {
        cargaTiro = 0;
    } else if (velRecarga <= 0) {
        // A reload pauses the charge without clearing it; letting go of the stick clears it.
        cargaTiro += Time::deltaTime();
    }
}

void ShootScript::ChangeWepon() {
    if (ran < static_cast<int>(Weapons.size())) activeBullets = Weapons[ran]->tamañoCartucho;
    ibullet = 0;
    // The magazine is full again, so a reload under way is dropped.
    velRecarga = 0;
    for (const Ref<GameObject>& pooled : Bullets) {
        if (GameObject* o = pooled.get()) {
            if (auto* b = o->GetComponent<BulletBehavior>()) {
                b->SeleccionarBala();
                b->BulletAspect();
            }
        }
    }
    // The new type's attributes replaced the effects the passives had given.
    ApplyHeldPasivas();
}

bool ShootScript::TakePasiva(const Pasiva& pasiva) {
    Singleton& run = Singleton::Instance();
    // A slot is free while it holds no passive that does something: the taken flags outlive a
    // run, while the new-run reset empties the slots themselves.
    for (int i = 0; i < Singleton::kPassiveSlots; ++i) {
        if (HoldsPasiva(run.GetListPasivas(i))) continue;
        run.SetPasivas(i, true);
        run.SetListPasivas(i, &pasiva);
        ApplyHeldPasivas();
        return true;
    }
    // With every slot taken, nothing has been changed.
    return false;
}

void ShootScript::ApplyHeldPasivas() {
    const Singleton& run = Singleton::Instance();
    std::vector<const Pasiva*> held;
    for (int i = 0; i < Singleton::kPassiveSlots; ++i) {
        const Pasiva* p = run.GetListPasivas(i);
        // The placeholder keeps each passive at its slot's index, so the bullets get one entry per
        // slot even when some are empty.
        held.push_back(HoldsPasiva(p) ? p : &EmptyPasiva());
    }
    for (const Ref<GameObject>& pooled : Bullets) {
        auto* b = pooled ? pooled->GetComponent<BulletBehavior>() : nullptr;
        if (!b) continue;
        b->pasivas = held;
        for (const Pasiva* p : held) {
            if (HoldsPasiva(p)) b->AddPasiveEffects(p->numEffect, p->porcentage);
        }
    }
}

void ShootScript::ShowWeapon() {
    GameObject* look = weponAppearance.get();
    if (!look || !ActualWeapon) return;
    if (auto* r = look->GetComponent<MeshRenderer>()) {
        // Update calls this on every active frame, so mesh and material are set only when they
        // differ.
        if (r->mesh() != ActualWeapon->mesh) r->SetMesh(ActualWeapon->mesh);
        if (r->sharedMaterial() != ActualWeapon->material) r->SetSharedMaterial(ActualWeapon->material);
    }
}

}  // namespace rezo

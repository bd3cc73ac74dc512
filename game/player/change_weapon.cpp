/*
 * Applies a weapon pickup when something with a ShootScript on it or a parent enters the trigger.
 * The choice goes into the run state first, the shooter then refreshes itself, and the icon,
 * toast, sound and particles follow before the pickup shrinks away.
 */
#include "game/player/change_weapon.h"

#include "engine/physics/collider.h"
#include "game/core/event_manager.h"
#include "game/core/singleton.h"
#include "game/player/bullet_behavior.h"
#include "game/player/hud_controller.h"
#include "game/player/pickup_shrink.h"
#include "game/player/shoot_script.h"

namespace rezo {

namespace {

// "Rifle - Poison rounds": the picked gun and the bullet type it gives.
std::string PickupName(const ShootScript& shooter, const Gun* gun) {
    std::string name = gun ? gun->gunName : "Weapon";
    const BulletBehavior* bullets = shooter.bulletBehavior.get();
    // The index comes from the run state, so it is checked against the list; if it does not fit,
    // the name has no rounds part.
    const int type = Singleton::Instance().ActualBullet();
    if (bullets && type >= 0 && type < static_cast<int>(bullets->actualBullet.size()) &&
        bullets->actualBullet[static_cast<size_t>(type)]) {
        name += " - " + bullets->actualBullet[static_cast<size_t>(type)]->bulletName + " rounds";
    }
    return name;
}

}  // namespace

void ChangeWeapon::Start() { source = GetComponent<AudioSource>(); }

void ChangeWeapon::OnTriggerEnter(Collider& other) {
    ShootScript* shooter = other.gameObject().GetComponentInParent<ShootScript>();
    if (!shooter) return;
    if (!pass.Enter(other)) return;
    Singleton& run = Singleton::Instance();
    // Must precede PickupName, which reads the bullet type back from the run state, as does
    // TransferAtributes.
    run.SetActualBullet(actualBullet);
    run.SetActualWeapon(actualWepon);
    shooter->ChangeWepon();

    // An index outside the gun list gives null, which skips the icon and makes the toast say
    // "Weapon".
    const Gun* picked = actualWepon >= 0 && actualWepon < static_cast<int>(shooter->Weapons.size())
                            ? shooter->Weapons[static_cast<size_t>(actualWepon)]
                            : nullptr;
    if (EventManager* hub = EventManager::instance.get(); hub && picked) hub->ExChangeUISprite(picked->weaponSprite);
    HUDController::Toast(PickupName(*shooter, picked));
    if (AudioSource* s = source.get()) s->Play();
    if (ParticleSystem* p = Pickeffect.get()) p->Play();
    ShrinkAway(gameObject(), weapon.get(), kShrinkTime);
}

void ChangeWeapon::OnTriggerExit(Collider& other) { pass.Exit(other); }

}  // namespace rezo

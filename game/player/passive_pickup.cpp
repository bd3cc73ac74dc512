/*
 * Offers its passive to a shooter entering the trigger. If the passive is already held or no slot
 * is free, it only shows a toast and can be tried again on a later pass; once taken, it turns away
 * further entries while the model shrinks.
 */
#include "game/player/passive_pickup.h"

#include "engine/physics/collider.h"
#include "game/core/pasiva.h"
#include "game/core/singleton.h"
#include "game/player/hud_controller.h"
#include "game/player/pickup_shrink.h"
#include "game/player/shoot_script.h"

namespace rezo {

void PassivePickup::Start() { source = GetComponent<AudioSource>(); }

void PassivePickup::OnTriggerEnter(Collider& other) {
    ShootScript* shooter = other.gameObject().GetComponentInParent<ShootScript>();
    // pass.Enter stands last because it records the collider: those without a shooter are not
    // counted, and a player's second collider finds the pass already begun, so one walk through
    // shows one toast.
    if (!shooter || !pasiva || taken || !pass.Enter(other)) return;
    const Singleton& run = Singleton::Instance();
    for (int i = 0; i < Singleton::kPassiveSlots; ++i) {
        if (run.GetListPasivas(i) == pasiva) {
            HUDController::Toast(pasiva->name + " already held");
            return;
        }
    }
    if (!shooter->TakePasiva(*pasiva)) {
        HUDController::Toast("Passive slots full");
        return;
    }
    taken = true;
    HUDController::Toast(pasiva->description.empty() ? pasiva->name : pasiva->description);
    if (AudioSource* s = source.get()) s->Play();
    if (ParticleSystem* p = pickEffect.get()) p->Play();
    ShrinkAway(gameObject(), display.get(), kShrinkTime);
}

void PassivePickup::OnTriggerExit(Collider& other) { pass.Exit(other); }

}  // namespace rezo

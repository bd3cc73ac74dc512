/*
 * Drives a spike trap from a countdown in Update, which starts the SacarPinchos routine each time
 * it runs out. The routine moves the spikes through their middle, final and begin positions and
 * enables the collider only while they are fully out. Both share timeApear, which the routine sets
 * back as it goes.
 */
#include "game/enemies/trampa_pinchos.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/i_damageable.h"

namespace rezo {

void TrampaPinchos::Start() { timeApear = timeBtwApear; }

void TrampaPinchos::Update() {
    timeApear -= Time::deltaTime();
    if (timeApear <= 0) {
        timeApear = timeBtwApear;
        StartCoroutine(SacarPinchos());
    }
}

void TrampaPinchos::MoveSpikes(const Ref<Transform>& to) {
    Transform* spikes = picos.get();
    Transform* t = to.get();
    if (!spikes || !t) return;
    spikes->SetPosition(t->position());
    // Sunk, the spikes lie wholly under their plate and the floor: drawing them would only cost
    // the rasteriser (a floor holds hundreds of them).
    if (auto* look = spikes->gameObject().GetComponent<MeshRenderer>()) look->SetEnabled(t != begin.get());
}

Routine TrampaPinchos::SacarPinchos() {
    MoveSpikes(middle);
    co_await Wait::Seconds(kWarning);
    MoveSpikes(final);
    if (Collider* c = coll.get()) c->SetEnabled(true);
    // Update keeps counting during the routine, so the pause is measured afresh from here and
    // again once the spikes are down. With timeBtwApear at 3, a cycle begun at 0 s is out at 0.5
    // s, down at 2 s, and the next begins at about 5 s. timeBtwApear has to stay above kOut, or a
    // second routine starts while the spikes are out.
    timeApear = timeBtwApear;
    co_await Wait::Seconds(kOut);
    MoveSpikes(begin);
    if (Collider* c = coll.get()) c->SetEnabled(false);
    timeApear = timeBtwApear;
}

void TrampaPinchos::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (entering.tag() != "Player") return;
    Log::Info("Entrando a trampa");
    // The tag is read from the entering object, but the damageable component may sit on a parent.
    if (IDamageable* victim = entering.GetComponentInParent<IDamageable>()) victim->Hurt(damage);
}

}  // namespace rezo

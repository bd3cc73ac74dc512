/*
 * Turns bullet contacts on the tail into life lost by the BeetleBoss on the parent object. Awake
 * takes the renderer's shared materials into a list; each colour change replaces one slot of it
 * and hands the whole list back.
 */
#include "game/bosses/beetle_weak_point.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "game/bosses/beetle_boss.h"
#include "game/core/my_tags.h"

namespace rezo {

void BeetleWeakPoint::Awake() {
    if (GameObject* parent = gameObject().parentObject()) _beetle = parent->GetComponent<BeetleBoss>();
    if (MeshRenderer* body = beetleRender.get()) beetleMaterials = body->sharedMaterials();
    isHitable = true;
}

void BeetleWeakPoint::OnCollisionEnter(const Collision& collision) {
    if (!isHitable || !collision.gameObject) return;
    if (!collision.gameObject->CompareTag(MyTags::BULLET_TAG)) return;
    StartCoroutine(TailHited());
    if (BeetleBoss* beetle = _beetle.get()) beetle->bossLife -= Boss::BulletDamage(*collision.gameObject);
}

Routine BeetleWeakPoint::TailHited() {
    Log::Info("Tail hited");
    SetTail(hitMaterial);
    co_await Wait::Seconds(0.2f);
    SetTail(tailMaterial);
    // isHitable can turn false during the 0.2-second flash, so it is read after the wait and black
    // goes back over tailMaterial.
    if (!isHitable) MakeTailBlack();
}

void BeetleWeakPoint::MakeTailBlack() { SetTail(unhitMaterial); }

void BeetleWeakPoint::TailBackToNormal() { SetTail(tailMaterial); }

void BeetleWeakPoint::SetTail(const MaterialRef& material) {
    // Without a renderer the list stays empty, and recolouring then does nothing.
    if (beetleMaterials.size() <= static_cast<size_t>(kTailSlot)) return;
    beetleMaterials[kTailSlot] = material;
    if (MeshRenderer* body = beetleRender.get()) body->SetSharedMaterials(beetleMaterials);
}

}  // namespace rezo

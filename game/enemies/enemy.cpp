#include "game/enemies/enemy.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/dungeon/enemies_generator.h"
#include "game/enemies/drop_item_controller.h"
#include "game/player/camera_follow.h"

#include <algorithm>

namespace rezo {

void Enemy::UpdateLifeBar() {
    if (Image* bar = fillDirection.get()) bar->fillAmount = totalLife != 0 ? life / totalLife : 0;
}

void Enemy::DropItem(const std::string& itemName) {
    DropItemController* pool = dropController.get();
    if (!pool) return;
    const std::string cloneName = itemName + "(Clone)";
    for (const Ref<GameObject>& ref : pool->itemsPull) {
        GameObject* item = ref.get();
        if (!item || item->name() != cloneName || item->activeSelf()) continue;
        // The first inactive copy is dropped; a pool whose copies are all out drops nothing.
        if (AudioSource* s = source.get()) s->PlayOneShot(dropSound, 0.5f);
        item->transform().SetPosition(transform().position() + Vec3(0, 1, 0));
        item->SetActive(true);
        return;
    }
}

void Enemy::SetColliders() {
    mainCollider = GetComponent<Collider>();
    ragdollColliders.clear();
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) ragdollColliders.emplace_back(body);
}

void Enemy::SetRagdollState(bool state) {
    for (const Ref<Rigidbody>& ref : ragdollColliders) {
        if (Rigidbody* body = ref.get()) body->SetIsKinematic(!state);
    }
    if (Collider* c = mainCollider.get()) c->SetEnabled(!state);
    if (Rigidbody* body = rigid.get()) {
        body->SetUseGravity(!state);
        body->SetIsKinematic(state);
    }
}

Routine Enemy::DramaticImpact(float /*time*/) {
    Time::SetTimeScale(0);
    Log::Info("Ocurre");
    if (CameraFollow* rig = cam.get()) rig->CameraShake(0.2f);
    co_await Wait::EndOfFrame{};
    Log::Info("Ya no Ocurre");
    Time::SetTimeScale(1);
}

void Enemy::LeaveRoom() {
    if (GameObject* room = gameObject().parentObject()) RemoveFromRoomEnemies(*room, gameObject());
}

bool RemoveFromRoomEnemies(GameObject& room, GameObject& enemy) {
    EnemiesGenerator* generator = room.GetComponent<EnemiesGenerator>();
    if (!generator) return false;
    const size_t before = generator->EnemiesInRoom().size();
    generator->RemoveEnemy(enemy);
    return generator->EnemiesInRoom().size() < before;
}

}  // namespace rezo

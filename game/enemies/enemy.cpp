/*
 * Keeps an enemy's life bar and the run's damage record in step, and supplies the pieces of its
 * hurt and death: flash, hit-stop, ragdoll switch, item drop, dissolve and departure from the
 * room. The derived kinds decide when each piece runs. A bar, camera, pool or body that is not set
 * just skips its part. The free functions manage bullet pools and look up the interfaces that hits
 * and rooms go through.
 */
#include "game/enemies/enemy.h"

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "game/core/i_room_enemies.h"
#include "game/enemies/drop_item_controller.h"
#include "game/player/bullet_behavior.h"
#include "game/player/camera_follow.h"
#include "game/settings/player_config.h"

#include "game/records/run_recorder.h"

#include <algorithm>

namespace rezo {

// Overkill is cut off at zero: a hit taking life from 30 to -20 records 30, and a further hit
// records nothing. A rise in life only moves the recorded value up. Until something is recorded
// totalLife stands in for it, so totalLife must be set before the first call.
void Enemy::UpdateLifeBar() {
    if (Image* bar = fillDirection.get()) bar->fillAmount = totalLife != 0 ? life / totalLife : 0;
    // Every hit ends here: the life lost since the last one is the run's damage dealt.
    const float before = recordedLife_.value_or(totalLife);
    if (life < before) RunRecorder::EnemyHurt(before - std::max(life, 0.0f));
    recordedLife_ = std::max(life, 0.0f);
}

void Enemy::DropItem(const std::string& itemName) {
    DropItemController* pool = dropController.get();
    if (!pool) return;
    // The whole name must match, so callers pass the template's name without the clone suffix.
    const std::string cloneName = itemName + kCloneSuffix;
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

// Relies on SetColliders having run, since before that there are no limbs or main collider to
// switch. The enemy's own body is set after the loop and the opposite way, so that setting wins
// even if the body is also in the list.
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

// The argument has no effect on the length of the stop, which is always the rest of the frame.
Routine Enemy::DramaticImpact(float /*time*/) {
    Time::SetTimeScale(0);
    Log::Info("Ocurre");
    if (CameraFollow* rig = cam.get()) rig->CameraShake(0.2f);
    co_await Wait::EndOfFrame{};
    Log::Info("Ya no Ocurre");
    Time::SetTimeScale(1);
}

// `block` is held by reference across the waits, so it must outlive the coroutine; the renderer
// list is the coroutine's own copy.
Routine Enemy::Dissolve(std::vector<Ref<Renderer>> renderers, MaterialRef disolveMat, MaterialPropertyBlock& block,
                        DissolveStyle style) {
    if (Renderer* main = renderers.empty() ? nullptr : renderers.front().get(); main && style.clearFlash) {
        if (MaterialRef m = main->GetMaterial(1)) m->SetFloat("_FresnelPower", 0);
    }
    co_await Wait::Seconds(style.firstWait);
    for (const Ref<Renderer>& r : renderers) {
        if (Renderer* renderer = r.get(); renderer && disolveMat) renderer->SetMaterial(disolveMat);
    }
    float level = 0;
    block = MaterialPropertyBlock();
    for (;;) {
        // Tested before the step, so the level that reaches 1 is still written and waited on
        // before the enemy goes. Stepping each frame at a rate of 0.5, the climb takes about two
        // seconds.
        if (level >= 1) {
            gameObject().SetActive(false);
            co_return;
        }
        // One frame's time per step: with 0.05 s steps the dissolve takes about three seconds
        // at 60 fps.
        level += Time::deltaTime() * style.rate;
        if (!style.stepEachFrame) co_await Wait::Seconds(0.05f);
        block.SetFloat("_Level", level);
        if (style.log) Log::Info("DIsolve: " + std::to_string(level));
        for (const Ref<Renderer>& r : renderers) {
            if (Renderer* renderer = r.get()) renderer->SetPropertyBlock(block);
        }
        if (style.stepEachFrame) co_await Wait::EndOfFrame{};
    }
}

// From 1 the value runs 0.85, 0.7 and so on to 0.1, then -0.05, where it stays. The player's
// setting scales only what is written to the material, so it changes the strength of the flash and
// not its length.
void Enemy::HurtFlashStep(Renderer* main, float& damageValue) {
    if (damageValue > 0) damageValue -= 0.15f;
    if (main) {
        // As strong as the player's hit-flash setting allows.
        const float strength = PlayerConfig::Scale(PlayerConfig::Get().settings().hitFlash);
        if (MaterialRef m = main->GetMaterial(1)) m->SetFloat("_FresnelPower", damageValue * strength);
    }
}

// Each call counts a kill, even for an enemy without a parent room, so a death must come here just
// once.
void Enemy::LeaveRoom() {
    RunRecorder::EnemyKilled(std::string(EnemyKindName(kind)));
    if (GameObject* room = gameObject().parentObject()) RemoveFromRoomEnemies(*room, gameObject());
}

std::vector<Ref<GameObject>> CreateBulletPool(const TemplateRef& bullet, Transform& firePoint,
                                              const std::string& prefix, int count) {
    std::vector<Ref<GameObject>> pool;
    // Without a template the pool is empty, so an owner must check its size before indexing.
    if (!bullet) return pool;
    for (int i = 0; i < count; ++i) {
        GameObject& copy = Instantiate(*bullet, firePoint.position(), firePoint.rotation());
        if (BulletBehavior* b = copy.GetComponent<BulletBehavior>()) b->InitiealizeBullet(&firePoint, &firePoint);
        copy.SetActive(false);
        copy.SetName(prefix + std::to_string(i));
        pool.emplace_back(copy);
    }
    return pool;
}

void DestroyPool(std::vector<Ref<GameObject>>& pool) {
    for (const Ref<GameObject>& item : pool) {
        if (GameObject* o = item.get()) Destroy(o);
    }
    // Emptying the list makes a second call harmless.
    pool.clear();
}

IDamageable* DamageableOn(GameObject& object, bool orParents) {
    return orParents ? object.GetComponentInParent<IDamageable>() : object.GetComponent<IDamageable>();
}

bool RemoveFromRoomEnemies(GameObject& room, GameObject& enemy) {
    IRoomEnemies* list = room.GetComponent<IRoomEnemies>();
    return list && list->TakeOffRoomList(enemy);
}

}  // namespace rezo

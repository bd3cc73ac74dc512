#pragma once
// Enemy: what every ordinary enemy of a floor shares: life and its bar, the looks of the status
// effects, sounds, the drop of a pooled item, the switch to ragdoll, the hit-stop and leaving the
// room's enemy list at death.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/core/i_damageable.h"
#include "game/enemies/enemy_kinds.h"

#include <optional>
#include <string>
#include <vector>

namespace rezo {

class CameraFollow;
class DropItemController;

class Enemy : public Behaviour, public IDamageable {
public:
    Ref<Image> fillDirection;
    Ref<Rigidbody> rigid;
    Ref<Animator> anim;
    Ref<ParticleSystem> hurtEffect;
    Ref<GameObject> hitBoxEnemy;
    float totalLife = 0;
    float life = 0;
    bool die = false;
    float speed = 0;
    bool altered = false;
    Ref<CameraFollow> cam;
    MaterialRef standarMaterial, poisonedMaterial, absortionMaterial, freezeMaterial, fireMaterial,
        electricMaterial;
    Ref<DropItemController> dropController;
    Ref<AudioSource> source;
    AudioClipRef dropSound, roboDvidaSound, freezaSound, burnSound, hitSound;

    virtual void Move() = 0;
    virtual void Atack() = 0;
    virtual void Die() = 0;

    // Activates the first inactive pooled copy of `itemName` one unit above the enemy.
    void DropItem(const std::string& itemName);
    void SetColliders();
    void SetRagdollState(bool state);
    // The one-frame hit-stop: time stands still until the end of the frame and the camera shakes.
    Routine DramaticImpact(float time);

    // Sets the life bar to life / totalLife.
    void UpdateLifeBar();

    // What the enemy is, for the trace, the lab and the bot; set by its template.
    EnemyKind kind = EnemyKind::Robot;

protected:
    // How a body dissolves at death: the wait before it starts, how fast "_Level" climbs per
    // second of frame time, and whether each step waits 0.05 s or the end of the frame.
    struct DissolveStyle {
        float firstWait = 1.5f;
        float rate = 1;
        bool stepEachFrame = false;
        bool log = true;
        bool clearFlash = true;
    };
    // Swaps `renderers` to `disolveMat` after the first wait and drives "_Level" from 0 to 1
    // through `block`, then deactivates the enemy.
    Routine Dissolve(std::vector<Ref<Renderer>> renderers, MaterialRef disolveMat, MaterialPropertyBlock& block,
                     DissolveStyle style);
    // One step of the hurt flash: `damageValue` falls by 0.15 while above 0 and lights the rim of
    // the second material of `main`.
    static void HurtFlashStep(Renderer* main, float& damageValue);

    // Removes this enemy from the enemy list of the room that spawned it (its parent), so the
    // room's doors can open once the list is empty.
    void LeaveRoom();

    Ref<Collider> mainCollider;
    std::vector<Ref<Rigidbody>> ragdollColliders;

private:
    std::optional<float> recordedLife_;  // the life at the last hit the run's record counted
};

// A bullet pool: `count` inactive copies of `bullet` at the muzzle, at the top of the scene, named
// `prefix` followed by their index, each launched from and along `firePoint` when activated.
std::vector<Ref<GameObject>> CreateBulletPool(const TemplateRef& bullet, Transform& firePoint,
                                              const std::string& prefix, int count = 6);

// Destroys a pool's objects: for an owner that is itself destroyed (pools outlive the deaths of
// their owners, which only deactivate).
void DestroyPool(std::vector<Ref<GameObject>>& pool);

// The damageable thing on the object itself or, when `orParents`, on one of its parents.
IDamageable* DamageableOn(GameObject& object, bool orParents);

// Where a dead enemy leaves its room: removes `enemy` from the enemy list of the generator on
// `room`; returns whether it was in that list. A parent without a generator keeps no list.
bool RemoveFromRoomEnemies(GameObject& room, GameObject& enemy);

}  // namespace rezo

/*
 * Collects a collectable that enters the trigger, then lets the collider's tag alone decide
 * between a scene change, spike damage and death.
 */
#include "game/player/hit_box_player.h"

#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "game/core/i_collectable.h"
#include "game/core/my_tags.h"
#include "game/core/scene_names.h"
#include "game/core/singleton.h"

namespace rezo {

void HitBoxPlayer::Start() { source = FindObjectOfType<AudioSource>(); }

void HitBoxPlayer::OnTriggerEnter(Collider& other) {
    if (ICollectable* collectable = other.gameObject().GetComponent<ICollectable>()) {
        if (AudioSource* s = source.get(); s && pickSound) s->PlayOneShot(pickSound, 1);
        collectable->Collect();
    }
    Singleton& run = Singleton::Instance();
    if (other.CompareTag("WinOrb")) {
        SceneManager::Get().LoadScene(kSamuraiFloorSceneName);
    } else if (other.CompareTag(MyTags::SPIKE_TAG)) {
        // Writes the run state directly and not through PlayerMovement::Hurt, so the immune window
        // of a dash does not hold a spike back; PlayerMovement::Update starts the death.
        run.SetPlayerLife(run.PlayerLife() - kSpikeDamage);
    } else if (other.CompareTag(MyTags::DEATH_COLLISION_TAG)) {
        run.SetPlayerLife(0);
    }
}

}  // namespace rezo

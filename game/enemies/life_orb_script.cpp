#include "game/enemies/life_orb_script.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/physics/character_controller.h"
#include "game/core/singleton.h"

namespace rezo {

void LifeOrbScript::Awake() {
    if (GameObject* player = GameObject::Find("Player")) target = player->transform();
}

void LifeOrbScript::Update() {
    // The player of a freshly loaded scene may appear after the orb.
    if (!target) {
        if (GameObject* player = GameObject::Find("Player")) target = player->transform();
    }
    Transform* player = target.get();
    if (!player) return;
    // The player's origin is the middle of its body: the aim point is measured from its feet.
    const CharacterController* body = player->gameObject().GetComponent<CharacterController>();
    const Vec3 feet = body ? body->footPosition() : player->position();
    const Vec3 aim = feet + Vec3(0, kAimHeight, 0);
    const Vec3 direction = Normalized(aim - transform().position());
    transform().SetPosition(transform().position() + direction * Time::deltaTime() * kSpeed);
}

void LifeOrbScript::Collect() {
    Singleton& run = Singleton::Instance();
    run.SetPlayerLife(run.PlayerLife() + lifeAmount);
    gameObject().SetActive(false);
}

}  // namespace rezo

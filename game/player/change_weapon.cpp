#include "game/player/change_weapon.h"

#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/event_manager.h"
#include "game/core/singleton.h"
#include "game/player/shoot_script.h"

namespace rezo {

void ChangeWeapon::Start() { source = GetComponent<AudioSource>(); }

void ChangeWeapon::OnTriggerEnter(Collider& other) {
    ShootScript* shooter = other.gameObject().GetComponentInParent<ShootScript>();
    if (!shooter) return;
    std::erase_if(inside, [](const Ref<Collider>& c) { return !c; });
    const bool passing = !inside.empty();
    inside.emplace_back(other);
    if (passing) return;
    Singleton& run = Singleton::Instance();
    run.SetActualBullet(actualBullet);
    run.SetActualWeapon(actualWepon);
    shooter->ChangeWepon();

    if (EventManager* hub = EventManager::instance.get()) {
        if (actualWepon >= 0 && actualWepon < static_cast<int>(shooter->Weapons.size())) {
            hub->ExChangeUISprite(shooter->Weapons[actualWepon]->weaponSprite);
        }
    }
    if (AudioSource* s = source.get()) s->Play();
    if (ParticleSystem* p = Pickeffect.get()) p->Play();
    if (GameObject* model = weapon.get()) {
        Ref<GameObject> self(gameObject());
        Tweens::Scale(model->transform(), 0.0f, kShrinkTime)->OnComplete([self] {
            if (GameObject* o = self.get()) o->SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
}

void ChangeWeapon::OnTriggerExit(Collider& other) {
    std::erase_if(inside, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
}

}  // namespace rezo

/*
 * Bullet contacts wear down the egg's life, and Update breaks the egg once none is left. The first
 * bullet also claims the HUD's boss bar, which Update then refills from the life every frame.
 */
#include "game/bosses/golden_egg_script.h"

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "game/bosses/boss.h"
#include "game/core/my_tags.h"
#include "game/player/hud_controller.h"

#include <algorithm>

namespace rezo {

void GoldenEggScript::Start() {
    eggDestroyed = false;
    if (GameObject* controller = GameObject::Find("GameController")) gameHUD = controller->GetComponent<HUDController>();
}

void GoldenEggScript::EnteredRoomWithEgg() {
    HUDController* hud = gameHUD.get();
    if (!hud) return;
    hud->ShowBossLife();
    // The fill image is taken from the bar's second child, so a bar with fewer than two children
    // is left alone.
    if (GameObject* bar = GameObject::Find("BossBar"); bar && bar->transform().childCount() > 1) {
        bossBar = bar->transform().GetChild(1)->gameObject().GetComponent<Image>();
    }
    hud->ChangeBossBarText("Golden Egg");
}

void GoldenEggScript::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag(MyTags::BULLET_TAG)) return;
    eggLife -= Boss::BulletDamage(*other);
    if (!goldenEggDiscovered) {
        EnteredRoomWithEgg();
        goldenEggDiscovered = true;
    }
}

void GoldenEggScript::Update() {
    if (!eggDestroyed && eggLife <= 0) {
        eggDestroyed = true;
        Log::Info("Golden egg broken");
        gameObject().SetActive(false);
        if (GameObject* way = portal.get()) way->SetActive(true);
        if (ParticleSystem* burst = breakBurst.get()) burst->Play();
        if (AudioSource* sound = breakSound.get()) sound->Play();
    }
    // Life starts at 350 but the bar divides by 300, so the first 50 damage doesn't show; 150 left
    // fills half. The breaking frame gets here too, which empties the bar.
    if (Image* bar = bossBar.get()) bar->fillAmount = std::clamp(eggLife / kBarLife, 0.0f, 1.0f);
}

}  // namespace rezo

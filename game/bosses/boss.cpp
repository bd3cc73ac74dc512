/*
 * Holds what the boss fights share: damage to and from the player, life thresholds, camera, music,
 * life bar and the run's record. A boss sets its life and looks up the player, camera and
 * controller first, since the helpers quietly do nothing when a reference is empty. UpdateBossBar
 * then runs every frame and works out hits and death by comparing life with the frame before.
 */
#include "game/bosses/boss.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/music_player.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/i_damageable.h"
#include "game/core/my_tags.h"
#include "game/core/scene_music.h"
#include "game/core/singleton.h"
#include "game/player/bullet_behavior.h"
#include "game/player/camera_follow.h"
#include "game/player/hud_controller.h"
#include "game/records/run_recorder.h"

#include <algorithm>

namespace rezo {

// Zero means the object is not a bullet or carries no bullet data.
float Boss::BulletDamage(const GameObject& other) {
    if (!other.CompareTag(MyTags::BULLET_TAG)) return 0;
    const BulletBehavior* behaviour = other.GetComponent<BulletBehavior>();
    return behaviour && behaviour->bullet ? behaviour->bullet->damage : 0;
}

// Returns true only when damage was dealt. The tag is checked on the struck object itself, but the
// damageable part may sit on a parent. The push runs from `from` towards the struck object.
bool Boss::HurtPlayer(Collider& other, const Vec3& from, float amount, float time, float force) {
    GameObject& struck = other.gameObject();
    if (!struck.CompareTag(MyTags::PLAYER_TAG)) return false;
    IDamageable* victim = struck.GetComponentInParent<IDamageable>();
    if (!victim) return false;
    victim->Hurt(amount);
    victim->EnableKnockback(struck.transform().position() - from, time, force);
    return true;
}

// Above the second threshold nothing is written, so the boss itself moves from phase 0 to 1.
void Boss::BossPhaseState() {
    if (bossLife <= secondPhaseLife && bossLife > thirdPhaseLife) {
        bossPhase = 2;
    } else if (bossLife > 0 && bossLife <= thirdPhaseLife) {
        bossPhase = 3;
    } else if (bossLife <= 0) {
        bossPhase = 4;
    }
}

void Boss::SetStartLife(float life, float secondPercentage, float thirdPercentage) {
    bossLife = life;
    maxBossLife = life;
    bossPhase = 0;
    secondPhasePercentage = secondPercentage;
    thirdPhasePercentage = thirdPercentage;
    secondPhaseLife = maxBossLife * secondPhasePercentage / 100;
    thirdPhaseLife = maxBossLife * thirdPhasePercentage / 100;
    Singleton::Instance().SetCurrentBossLife(bossLife);
}

void Boss::FindPlayerAndCamera() {
    if (GameObject* p = GameObject::Find("Player")) player = p->transform();
    if (GameObject* c = GameObject::Find("Camera")) playerCamera = c->GetComponent<CameraFollow>();
}

void Boss::FindGameController() {
    if (GameObject* controller = GameObject::Find("GameController")) {
        gameHUD = controller->GetComponent<HUDController>();
        gameAudio = controller->GetComponent<AudioSource>();
    }
    // The fight's music is made now, not in the frame it starts.
    if (bossMusic && AudioEngine::Get().hasDevice()) bossMusic->samples();
}

void Boss::CameraZoomOut() {
    if (CameraFollow* rig = playerCamera.get()) rig->CameraZoomOut();
}

void Boss::CameraZoomIn() {
    if (CameraFollow* rig = playerCamera.get()) rig->CameraZoomIn();
}

void Boss::PlayBossMusic() { MusicPlayer::Get().Play(bossMusic); }

void Boss::ShowBossBar() {
    HUDController* hud = gameHUD.get();
    if (!hud) return;
    hud->ShowBossLife();
    // The fill image is taken by position, as the bar's second child.
    if (GameObject* bar = GameObject::Find("BossBar"); bar && bar->transform().childCount() > 1) {
        bossBar = bar->transform().GetChild(1)->gameObject().GetComponent<Image>();
    }
    hud->ChangeBossBarText(BossName());
    RunRecorder::BossMet(BossName());
}

// Framing is released only if the camera is still on this boss, so another target is left alone.
void Boss::UpdateBossBar() {
    if (CameraFollow* rig = playerCamera.get()) {
        if (playerInRoom && bossLife > 0 && !bossIsDead)
            rig->FrameWith(transform(), frameRadius);
        else if (rig->frameTarget.get() == &transform())
            rig->StopFraming();
    }
    if (Image* bar = bossBar.get(); bar && maxBossLife > 0) bar->fillAmount = bossLife / maxBossLife;
    // Called every frame of the fight: the run's record counts the life lost and the death.
    if (recordedLife_ >= 0 && bossLife < recordedLife_) RunRecorder::BossHurt(recordedLife_ - std::max(bossLife, 0.0f));
    // Clamped at zero so overkill is not counted: a hit from 30 to -20 records 30.
    recordedLife_ = std::max(bossLife, 0.0f);
    if (bossIsDead && !recordedDeath_) RunRecorder::BossBeaten(BossName());
    // Remembering last frame's state records the win once per death.
    recordedDeath_ = bossIsDead;
    // Clearing bossBar below makes this return on later frames, so the closing steps run once.
    if (bossLife > 0 || !bossBar) return;
    // The death: the bar goes, and the floor's own music comes back.
    bossBar = nullptr;
    if (HUDController* hud = gameHUD.get()) hud->HideBossLife();
    // Resumes the floor's music only if this boss's track is still the current one.
    if (MusicPlayer::Get().current() == bossMusic) SceneMusic::Resume();
}

Routine Boss::ShowPortal(float delay) {
    co_await Wait::Seconds(delay);
    if (GameObject* way = portal.get()) way->SetActive(true);
}

}  // namespace rezo

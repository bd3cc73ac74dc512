/*
 * Runs the fight by phase number: each Update refreshes the phase, acts on it and then sees to the
 * boss bar. Phase 0 waits for the player and plays the introduction, whose last step leads to
 * phase 1. From then on a routine that restarts itself alternates following and attacking, with
 * timings set by the current phase. Update moves the hole, the routine decides when it may move,
 * and the two meet in shadowFollow. Damage comes in through Hurt; both Hurt and phase 4 end in
 * PCDies, which stops the running routines before it starts the ending.
 */
#include "game/bosses/pc_boss.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "game/core/singleton.h"
#include "game/enemies/enemy.h"
#include "game/flow/run_ending.h"
#include "game/flow/scene_loader.h"
#include "game/player/hud_controller.h"

namespace rezo {

void PCBoss::Awake() {
    bossAnim = anim;
    pcAudio = GetComponent<AudioSource>();
    brain = FindObjectOfType<CameraDirector>();
    FindPlayerAndCamera();
}

void PCBoss::Start() {
    if (Animator* a = anim.get()) a->Play("FaceOff");
    SetStartLife(4000, 75, 25);
    minFollowTime = 1.5f;
    maxFollowTime = 2;
    stopTime = 0.75f;
    introStarted = phasesStarted = secondPhaseStarted = tercerPhaseStarted = bossIsDead = false;
    shadowIsActive = false;
    shadowFollow = true;
    FindGameController();
}

void PCBoss::Update() {
    BossPhaseState();
    PCStateMachine();
    UpdateBossBar();
}

void PCBoss::PCStateMachine() {
    switch (bossPhase) {
        case 0:
            // Update comes back here each frame until StartPhaseOne raises bossPhase about 5.1
            // seconds later; introStarted, set in the same pass, keeps the introduction from
            // starting again.
            if (playerInRoom && !introStarted) {
                StartCoroutine(PCIntroduction());
                PlayVoice(alarmClip);
                PlayBossMusic();
                introStarted = true;
            }
            break;
        case 1: ShadowBehaviour(); break;
        case 2:
            if (!secondPhaseStarted) {
                StartCoroutine(PCNewPhase());
                PlayVoice(angryBossClip);
                secondPhaseStarted = true;
            }
            // Rewritten each frame, but read only when a follow time is drawn or a stop begins, so
            // a follow already under way keeps the length it drew under the earlier phase.
            minFollowTime = 0.75f;
            maxFollowTime = 1.5f;
            stopTime = 0.7f;
            ShadowBehaviour();
            break;
        case 3:
            if (!tercerPhaseStarted) {
                PlayVoice(angryBossClip);
                StartCoroutine(PCNewPhase2());
                tercerPhaseStarted = true;
            }
            minFollowTime = 0.75f;
            maxFollowTime = 1;
            stopTime = 0.5f;
            ShadowBehaviour();
            break;
        case 4:
            if (!bossIsDead) PCDies();
            break;
        default: break;
    }
}

// Swaps the source's own clip and restarts it, so a new voice replaces the one playing. PlayOnce
// leaves that clip as it is.
void PCBoss::PlayVoice(const AudioClipRef& clip) {
    AudioSource* voice = pcAudio.get();
    if (!voice) return;
    voice->clip = clip;
    voice->Play();
}

void PCBoss::PlayOnce(const AudioClipRef& clip, float volume) {
    if (AudioSource* voice = pcAudio.get(); voice && clip) voice->PlayOneShot(clip, volume);
}

void PCBoss::SetBlend(float seconds) {
    if (CameraDirector* d = brain.get()) d->defaultBlend = seconds;
}

void PCBoss::SetCam(size_t index, bool active) {
    if (index < Cams.size()) {
        if (GameObject* cam = Cams[index].get()) cam->SetActive(active);
    }
}

// Indexes past the end of the list are skipped. The fight wakes 0 and 1 in the introduction, 3 and
// 5 in phase 2 and 2, 4, 6 and 7 in phase 3: eight arms, none of them twice.
void PCBoss::WakeArms(const std::vector<size_t>& which) {
    for (size_t i : which) {
        if (i >= ArmsShoot.size()) continue;
        if (GameObject* arm = ArmsShoot[i].get()) arm->SetActive(true);
    }
}

GameObject* PCBoss::Arm(size_t i) const { return i < Arms.size() ? Arms[i].get() : nullptr; }

Routine PCBoss::PCIntroduction() {
    Singleton& run = Singleton::Instance();
    // The blend time is set before each camera switch so that the switch uses it. Here the view
    // takes 2 seconds to arrive, which the first wait covers, and 1 second to return.
    SetBlend(2);
    SetCam(0, true);
    run.SetInCinematic(true);
    co_await Wait::Seconds(2);
    if (Animator* a = anim.get()) a->Play("FadeFaceOn");
    co_await Wait::Seconds(1);
    WakeArms({0, 1});
    co_await Wait::Seconds(1);
    SetBlend(1);
    SetCam(0, false);
    co_await Wait::Seconds(1);
    // Started as a routine of its own, so the cinematic flag drops at once while phase 1 begins
    // 0.1 seconds later.
    StartCoroutine(StartPhaseOne(0.1f));
    run.SetInCinematic(false);
}

// The list is taken by value because the routine outlives the call that made it: WakeArms reads it
// 2 seconds in, when a reference to the caller's temporary would dangle. The view goes back at 3
// seconds and the cinematic flag drops at 4.
Routine PCBoss::PhaseCut(std::vector<size_t> woken) {
    Singleton& run = Singleton::Instance();
    SetBlend(2);
    SetCam(1, true);
    run.SetInCinematic(true);
    co_await Wait::Seconds(2);
    WakeArms(woken);
    co_await Wait::Seconds(1);
    SetBlend(1);
    SetCam(1, false);
    co_await Wait::Seconds(1);
    run.SetInCinematic(false);
}

Routine PCBoss::PCNewPhase() { return PhaseCut({3, 5}); }

Routine PCBoss::PCNewPhase2() { return PhaseCut({2, 4, 6, 7}); }

Routine PCBoss::PCEnd() {
    Singleton& run = Singleton::Instance();
    SetBlend(1);
    SetCam(0, true);
    run.SetInCinematic(true);
    co_await Wait::Seconds(1);
    if (Animator* a = anim.get()) a->Play("DieBoss");
    // Arms still asleep are marked dead as well; only the dissolve is kept for the active ones.
    for (const Ref<GameObject>& o : ArmsShoot) {
        GameObject* arm = o.get();
        Enemy* enemy = arm ? arm->GetComponent<Enemy>() : nullptr;
        if (!enemy) continue;
        enemy->life = 0;
        enemy->die = true;
        // One never woken has nothing to dissolve.
        if (arm->activeInHierarchy()) enemy->Die();
    }
    co_await Wait::Seconds(1);
    SetBlend(1);
    SetCam(0, false);
    co_await Wait::Seconds(1);
    run.SetInCinematic(false);
    // Set ahead of both ways of loading, so the result is already recorded when the end scene
    // starts.
    RunEnding::SetFinalBossBeaten(true);
    if (SceneLoader* loader = SceneLoader::Find()) {
        loader->LoadScene(kEndScene);
    } else {
        // A scene without the loader (a lab) changes at once.
        SceneManager::Get().LoadScene(kEndScene);
    }
}

Routine PCBoss::StartPhaseOne(float delay) {
    co_await Wait::Seconds(delay);
    phasesStarted = true;
    bossPhase = 1;
    if (HUDController* hud = gameHUD.get()) {
        hud->ShowBossLife();
        // The bar may still name the floor's earlier boss; this one goes by no name.
        hud->ChangeBossBarText("");
    }
    // Looked up after ShowBossLife, when the HUD has already been asked to show the bar.
    if (GameObject* life = GameObject::Find("LifeBoss")) bossBar = life->GetComponent<Image>();
}

void PCBoss::ShadowBehaviour() {
    if (!shadowIsActive) {
        ShadowAppear();
    } else {
        ShadowFollowPlayer();
    }
}

// Runs until it succeeds once: without a hole or a player it returns with shadowIsActive still
// false and is tried again next frame. On success it starts the single follow and attack loop, and
// later frames go to ShadowFollowPlayer instead.
void PCBoss::ShadowAppear() {
    GameObject* hole = armHole.get();
    const Transform* target = player.get();
    if (!hole || !target) return;
    hole->SetActive(true);
    Vec3 at = hole->transform().position();
    // Each axis moves by at most this step; at 0.02 seconds a frame that is 8 * 0.02 = 0.16 units.
    // The height stays as placed.
    const float step = kHoleAppearSpeed * Time::deltaTime();
    at.x = Mathf::MoveTowards(at.x, target->position().x, step);
    at.z = Mathf::MoveTowards(at.z, target->position().z, step);
    hole->transform().SetPosition(at);
    shadowIsActive = true;
    StartCoroutine(ShadowCanFollow(Random::RangeFloat(minFollowTime, maxFollowTime)));
}

void PCBoss::ShadowFollowPlayer() {
    // False from the moment the hole stops until the attack's wait is over, which pins the hole to
    // the spot where the arms will rise.
    if (!shadowFollow) return;
    GameObject* hole = armHole.get();
    const Transform* target = player.get();
    if (!hole || !target) return;
    const Vec3 p = target->position();
    hole->transform().SetPosition({p.x, hole->transform().position().y, p.z});
    Log::Info("<color = red>Siguiendo</color>");
}

// One turn of the loop: follow, stop, attack, wait, start again. In phase 1 that is 1.5 to 2
// seconds of following, 0.75 stopped and 3 of attack, so 5.25 to 5.75 seconds a turn. It has no
// end of its own; StopAllCoroutines in PCDies breaks it.
Routine PCBoss::ShadowCanFollow(float followTime) {
    co_await Wait::Seconds(followTime);
    shadowFollow = false;
    PlayOnce(holeClip);
    co_await Wait::Seconds(stopTime);
    // The phase is read after the stop, so a phase that changed during the follow already decides
    // this attack. Each wait is longer than its attack: 0.5 seconds of arm against 3, about 3
    // against 7, about 4.5 against 10.
    switch (bossPhase) {
        case 1:
            StartCoroutine(ArmAttack());
            co_await Wait::Seconds(3);
            break;
        case 2:
            StartCoroutine(MultipleArmsAttack(5));
            co_await Wait::Seconds(7);
            break;
        case 3:
            StartCoroutine(MultipleArmsAttack(8));
            co_await Wait::Seconds(10);
            break;
        default: break;
    }
    shadowFollow = true;
    // The attacks hide the hole and do not bring it back; this does.
    if (GameObject* hole = armHole.get()) hole->SetActive(true);
    StartCoroutine(ShadowCanFollow(Random::RangeFloat(minFollowTime, maxFollowTime)));
}

Routine PCBoss::ArmAttack() {
    GameObject* arm = Arm(0);
    GameObject* hole = armHole.get();
    if (arm && hole) {
        const Vec3 h = hole->transform().position();
        arm->transform().SetPosition({h.x, arm->transform().position().y, h.z});
    }
    if (arm) arm->SetActive(true);
    if (hole) hole->SetActive(false);
    PlayOnce(spikeClip);
    co_await Wait::Seconds(0.5f);
    // Fetched again after the wait, as the object may have gone in the meantime.
    if (GameObject* a = Arm(0)) a->SetActive(false);
}

Routine PCBoss::MultipleArmsAttack(int n) {
    GameObject* hole = armHole.get();
    if (hole) hole->SetActive(false);
    // During a camera cut no arm rises. The hole is already hidden by then, and ShadowCanFollow
    // still waits its full time before showing it again.
    if (Singleton::Instance().InCinematic()) {
        co_await Wait::EndOfFrame();
        co_return;
    }
    // Limits the line to the arms there are: asking for 8 with 6 in the list gives 6, and an empty
    // list gives 0, which skips the loops below.
    const auto count = static_cast<size_t>(std::max(0, std::min(n, static_cast<int>(Arms.size()))));
    GameObject* first = Arm(0);
    if (first && hole) {
        const Vec3 h = hole->transform().position();
        first->transform().SetPosition({h.x, first->transform().position().y, h.z});
        if (const Transform* target = player.get()) {
            // The hole stopped where the player was, so aiming at where the player is now lays the
            // line along the way they ran.
            first->transform().LookAt(target->position(), Dir3::up);
            // The heading alone: the tilt towards the player's height goes.
            Quat q = first->transform().rotation();
            q.x = 0;
            q.z = 0;
            // Dropping two components shortens the quaternion, so it is brought back to unit
            // length before use.
            first->transform().SetRotation(glm::normalize(q));
        }
    }
    // Each arm is placed from the one before it, so the order matters and arm 0 must be set first.
    // With a spacing of 1.5, the fifth arm stands 6 units from the hole and the eighth 10.5.
    for (size_t k = 1; k < count; ++k) {
        GameObject* prev = Arm(k - 1);
        GameObject* arm = Arm(k);
        if (!prev || !arm) continue;
        arm->transform().SetPosition(prev->transform().position() + prev->transform().forward() * kArmSpacing);
        arm->transform().SetRotation(prev->transform().rotation());
    }
    // Arms rise and later sink in the same order, 0.25 seconds apart, so each is up for the same
    // time: with 5 arms the first rises at 0 and sinks at 1.75 seconds, the last at 1 and 2.75.
    for (size_t k = 0; k < count; ++k) {
        if (GameObject* arm = Arm(k)) arm->SetActive(true);
        PlayOnce(spikeClip);
        co_await Wait::Seconds(0.25f);
    }
    co_await Wait::Seconds(0.5f);
    for (size_t k = 0; k < count; ++k) {
        if (GameObject* arm = Arm(k)) arm->SetActive(false);
        co_await Wait::Seconds(0.25f);
    }
}

Routine PCBoss::SpikesSounds() {
    co_await Wait::Seconds(1);
    PlayOnce(spikeClip);
    co_await Wait::Seconds(0.5f);
    PlayOnce(spikeClip);
}

// Only lowers the life and shows the hit; a change of phase waits for the next Update. Death is
// handled here at once, and hits after it are ignored.
void PCBoss::Hurt(float damage) {
    if (bossIsDead) return;
    bossLife -= damage;
    PlayOnce(bip01, 0.5f);
    Log::Info("Bosslife: " + std::to_string(bossLife));
    if (Animator* a = anim.get()) a->Play("BossDamage");
    if (bossLife <= 0) PCDies();
}

// Does nothing, so a hit never pushes the machine.
void PCBoss::EnableKnockback(Vec3, float, float) {}

void PCBoss::PCDies() {
    if (bossIsDead) return;
    // Has to come before PCEnd is started, or it would stop the ending too. It also cuts off an
    // attack halfway, which is why the hole and the arms are put away by hand below.
    StopAllCoroutines();
    if (GameObject* hole = armHole.get()) hole->SetActive(false);
    if (HUDController* hud = gameHUD.get()) hud->HideBossLife();
    for (const Ref<GameObject>& arm : Arms) {
        if (GameObject* a = arm.get()) a->SetActive(false);
    }
    bossIsDead = true;
    StartCoroutine(PCEnd());
}

}  // namespace rezo

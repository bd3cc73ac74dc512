/*
 * Update refreshes the phase, runs each phase's opening once and fills the bar, while FixedUpdate
 * does the walking and shooting, in phase 1 and again in phase 2 once backToFight is set. A bullet
 * lowers two counts together: bossLife, which belongs to the whole fight, and scientistLife, which
 * the bar shows. Once scientistDead is set, Franken's life takes the place of both and is copied
 * into bossLife each Update. The coils run beside all this, on a repeating call that starts in
 * phase 2 and is cancelled when Franken dies.
 */
#include "game/bosses/scientist_boss.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "game/bosses/franken_script.h"
#include "game/core/my_tags.h"
#include "game/enemies/enemy.h"
#include "game/player/hud_controller.h"

namespace rezo {

namespace {

// How far a retreat steps away from the player each time it is set.
constexpr float kRetreatStep = 4.0f;

}  // namespace

void ScientistBoss::Awake() {
    scientistBody = GetComponent<Rigidbody>();
    scientistAnim = GetComponent<Animator>();
    agent = GetComponent<NavMeshAgent>();
    // Off until ScientistIntroduction enables it, so he does not animate before the player comes.
    if (Animator* a = scientistAnim.get()) a->SetEnabled(false);
    FindPlayerAndCamera();
    CreateBulletsPool();
}

void ScientistBoss::CreateBulletsPool() {
    // Fired from the muzzle: each shot leaves from where he stands when he fires.
    if (Transform* muzzle = firePoint.get()) {
        // Without a muzzle the pool stays empty, and ScientistAtack then only runs its timer.
        Bullets = CreateBulletPool(bullet, *muzzle, "bullet", kPoolSize);
    }
    ibullet = 0;
}

void ScientistBoss::Start() {
    if (NavMeshAgent* a = agent.get()) {
        a->SetSpeed(1.5f);
        dest = a->destination();
        // Held until the fight begins.
        a->SetIsStopped(true);
    }
    canAttack = true;
    isElectrifyng = false;
    SetStartLife(2750, 90, 37.37f);
    // Must follow SetStartLife, since it is worked out from bossLife: 63.63 % of 2750 is about
    // 1750.
    maxScientistLife = scientistLife = bossLife * 63.63f / 100;
    Log::Info("Scientist Life: " + std::to_string(scientistLife));
    introStarted = phasesStarted = secondPhaseStarted = thirdPhaseStarted = bossIsDead = false;
    scientistDead = backToFight = false;
    FindGameController();
}

void ScientistBoss::Update() {
    BossPhaseState();
    ScientistStateMachine();
    if (Image* bar = bossBar.get()) {
        // The bar is filled here from whichever of the two is fighting: 875 of 1750 shows half.
        // UpdateBossBar is left for the end of the fight.
        if (!scientistDead) {
            if (maxScientistLife > 0) bar->fillAmount = scientistLife / maxScientistLife;
        } else if (const FrankenScript* franken = frankenstein.get()) {
            if (franken->maxFrankenLife > 0) bar->fillAmount = franken->frankenLife / franken->maxFrankenLife;
        }
    }
    // Comes after the state machine, so on the frame phase 3 opens Franken already has his fresh
    // life when it is copied.
    if (scientistDead) {
        if (const FrankenScript* franken = frankenstein.get()) bossLife = franken->frankenLife;
    }
    if (scientistLife <= 0) scientistDead = true;
    // Franken down: the bar goes and the floor's music comes back, as after every boss.
    if (bossLife <= 0) UpdateBossBar();
}

void ScientistBoss::PlayAnim(const char* state) {
    if (Animator* a = scientistAnim.get(); a) a->Play(state);
}

// Height is left out so that he turns without tilting. A point straight above, below or on him
// gives no direction, and he keeps his heading.
void ScientistBoss::LookAtFlat(const Vec3& point) {
    const Vec3 to = point - transform().position();
    const Vec3 level{to.x, 0, to.z};
    if (Magnitude(level) > 1e-4f) transform().SetRotation(LookRotation(level));
}

void ScientistBoss::ScientistStateMachine() {
    switch (bossPhase) {
        case 0:
            if (!playerInRoom) break;
            CameraZoomOut();
            if (!introStarted) ScientistIntroduction();
            break;
        case 1:
            Log::Info("FIRST PHASE");
            CameraZoomIn();
            break;
        case 2:
            Log::Info("SECOND PHASE");
            if (!secondPhaseStarted) {
                PlayAnim("MadScientistIdle");
                FrankenScript* franken = frankenstein.get();
                if (franken) LookAtFlat(franken->transform().position());
                // His own position as the goal stops him. FixedUpdate does not move him again
                // until backToFight is set 5 seconds later.
                if (NavMeshAgent* a = agent.get(); a) a->SetDestination(transform().position());
                StartCoroutine(ScientistBackToFight(5));
                if (franken) {
                    franken->FrankenIsAlive();
                    // The first rage comes 10 to 15 seconds into the phase, so at least 5 after
                    // the scientist is back. The interval is drawn once and holds for every
                    // repeat.
                    const float first = Random::RangeFloat(10, 15);
                    frankenBerserkInterval = Random::RangeFloat(7, 10);
                    franken->InvokeRepeating(&FrankenScript::InitFrankenBerserk, first, frankenBerserkInterval);
                }
                InvokeRepeating(&ScientistBoss::ActivarTeslas, kTeslaDelay, kTeslaPeriod);
                secondPhaseStarted = true;
            }
            break;
        case 3:
            if (!thirdPhaseStarted) {
                thirdPhaseStarted = true;
                if (FrankenScript* franken = frankenstein.get()) {
                    // From Franken to the scientist, levelled, so Franken turns to face him before
                    // the scream.
                    const Vec3 to = transform().position() - franken->transform().position();
                    const Vec3 level{to.x, 0, to.z};
                    if (Magnitude(level) > 1e-4f) franken->transform().SetRotation(LookRotation(level));
                    franken->FrankenScream();
                    // Franken gets the life of the whole fight, not what was left of it, so the
                    // bar fills up again.
                    franken->SetFrankenLife(maxBossLife);
                }
                if (HUDController* hud = gameHUD.get()) hud->ChangeBossBarText("Frankenstein");
                if (AudioSource* voice = scientistAudio.get(); voice && scientistDeathClip) voice->PlayOneShot(scientistDeathClip);
                // With his colliders off, bullets and the player's touch no longer reach him.
                for (Collider* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
                // A dead man walks no further.
                if (NavMeshAgent* a = agent.get(); a) a->SetDestination(transform().position());
                PlayAnim("MadScientistDeath");
                frankenBerserkInterval = Random::RangeFloat(6, 7);
                scientistDead = true;
            }
            break;
        case 4:
            Log::Info("FOURTH PHASE");
            if (!bossIsDead) FrankensteinDies();
            break;
        default: break;
    }
}

// Frees the agent and the animator that Start and Awake held back. The phase stays 0 for 5 more
// seconds, so introStarted is what keeps this from running again.
void ScientistBoss::ScientistIntroduction() {
    if (NavMeshAgent* a = agent.get()) {
        a->SetIsStopped(false);
        dest = a->destination();
    }
    if (AudioSource* voice = scientistAudio.get()) {
        voice->clip = scientistLaughClip;
        voice->Play();
    }
    PlayBossMusic();
    if (Animator* a = scientistAnim.get()) a->SetEnabled(true);
    StartCoroutine(StartPhaseOne(5));
    introStarted = true;
}

Routine ScientistBoss::StartPhaseOne(float delay) {
    co_await Wait::Seconds(delay);
    phasesStarted = true;
    bossPhase = 1;
    ShowBossBar();
}

Routine ScientistBoss::ScientistBackToFight(float delay) {
    co_await Wait::Seconds(delay);
    backToFight = true;
}

void ScientistBoss::FixedUpdate() {
    if (isElectrifyng) return;
    // In phases 0, 3 and 4 he gets no orders to move. In phase 2 he stands beside Franken until
    // backToFight.
    if (bossPhase == 1 || (bossPhase == 2 && backToFight)) ScientistMove();
}

// Chooses by distance. With 9 and 5, he walks up from beyond 9, stands and shoots between 5 and 9,
// and backs off below 5. At exactly 9 or 5 no branch applies and he carries on with his last
// order.
void ScientistBoss::ScientistMove() {
    const Transform* target = player.get();
    NavMeshAgent* a = agent.get();
    if (!target || !a) return;
    const Vec3 here = transform().position(), there = target->position();
    const float d = Distance(here, there);
    if (d > stopDistance) {
        LookAtFlat(there);
        PlayAnim("MadScientistWalk");
        dest = there;
        a->SetDestination(there);
    } else if (d > retreadDistance && d < stopDistance) {
        PlayAnim("MadScientistIdle");
        LookAtFlat(there);
        a->SetDestination(here);
        ScientistAtack();
    } else if (d < retreadDistance) {
        dest = there;
        // Away from the player, a few steps at a time, to the walkable point nearest.
        Vec3 away = here - there;
        away.y = 0;
        // When he stands right on the player there is no direction away, so he backs off against
        // his own heading.
        away = Magnitude(away) > 1e-3f ? Normalized(away) : transform().forward() * -1.0f;
        Vec3 goal = here + away * kRetreatStep;
        NavMeshHit hit;
        // The goal may lie inside a wall or off the floor. A player 3 units away gives a goal 7
        // units from them, moved to a walkable point within 4 if there is one; otherwise the raw
        // goal stands.
        if (NavMesh::SamplePosition(goal, hit, kRetreatStep)) goal = hit.position;
        a->SetDestination(goal);
        PlayAnim("MadScientistWalk");
    }
}

void ScientistBoss::ScientistAtack() {
    // Called only from the middle distance, so the pause between shots runs down only while he
    // stands there.
    if (timeBtwShoot > 0) {
        timeBtwShoot -= Time::deltaTime();
        return;
    }
    if (!Bullets.empty()) {
        if (GameObject* shot = Bullets[static_cast<size_t>(ibullet)].get()) shot->SetActive(true);
        PlayAnim("MadScientistShoot");
        // Goes 0, 1, 2, 3, 4 and back to 0. A pool that is not empty must therefore hold at least
        // five bullets.
        ibullet = ibullet + 1 > 4 ? 0 : ibullet + 1;
    }
    timeBtwShoot = startTimeBtwShoot;
}

void ScientistBoss::SetCoilMaterial(int i, const MaterialRef& material) {
    // A negative index turns into a huge one in the cast and fails the range check along with
    // those past the end.
    GameObject* coil = static_cast<size_t>(i) < TeslaCoils.size() ? TeslaCoils[static_cast<size_t>(i)].get() : nullptr;
    if (!coil || !material) return;
    if (Renderer* r = coil->GetComponent<Renderer>()) r->SetSharedMaterial(material);
}

bool ScientistBoss::CoilCharged(int i) const {
    const GameObject* coil = static_cast<size_t>(i) < TeslaCoils.size() ? TeslaCoils[static_cast<size_t>(i)].get() : nullptr;
    const Renderer* r = coil ? coil->GetComponent<Renderer>() : nullptr;
    // Works because SetCoilMaterial puts electricMat itself on the renderer as the shared
    // material; there is no separate flag to keep in step.
    return r && electricMat && r->sharedMaterial() == electricMat;
}

void ScientistBoss::ActivarTeslas() {
    // One crackle for the coils charging together.
    if (AudioSource* voice = scientistAudio.get(); voice && coilChargeClip) voice->PlayOneShot(coilChargeClip);
    for (int k = 0; k < 2; ++k) {
        // The two draws are independent and may name the same coil; then just one charges, with
        // two routines switching the same zone together.
        const int i = Random::RangeInt(0, 4);
        if (AudioSource* hum = electricictyAudio.get()) hum->Play();
        SetCoilMaterial(i, electricMat);
        StartCoroutine(ActivarZonasDeDaño(i));
    }
}

// A coil glows for 5 seconds: 1 of warning and 4 with its zone live. As ActivarTeslas repeats
// every 8, a coil is back at rest about 3 seconds before the next call. The hum is shared, so the
// first routine to finish stops it for both.
Routine ScientistBoss::ActivarZonasDeDaño(int i) {
    if (AudioSource* hum = electricictyAudio.get()) hum->Play();
    const auto at = static_cast<size_t>(i);
    co_await Wait::Seconds(kZoneWarning);
    if (at < ZonasDeDaño.size()) {
        if (GameObject* zone = ZonasDeDaño[at].get()) zone->SetActive(true);
    }
    co_await Wait::Seconds(kZoneLive);
    if (AudioSource* hum = electricictyAudio.get()) hum->Stop();
    if (at < ZonasDeDaño.size()) {
        if (GameObject* zone = ZonasDeDaño[at].get()) zone->SetActive(false);
    }
    SetCoilMaterial(i, normalMat);
}

void ScientistBoss::FrankensteinDies() {
    if (FrankenScript* franken = frankenstein.get()) franken->Die();
    // Ends the repeating ActivarTeslas. Routines already started are not stopped here, so their
    // zones still get switched off.
    CancelInvoke();
    bossIsDead = true;
}

void ScientistBoss::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(MyTags::BULLET_TAG)) return;
    if (AudioSource* voice = scientistAudio.get(); voice && scientistHurtClip) voice->PlayOneShot(scientistHurtClip);
    const float damage = BulletDamage(*collision.gameObject);
    // Both counts drop by the same amount, so the bar and the phases move together while he lives.
    bossLife -= damage;
    scientistLife -= damage;
    Log::Info("Scientist Life: " + std::to_string(scientistLife));
}

void ScientistBoss::OnTriggerEnter(Collider& other) {
    // Makes no check of its own on who touched him; HurtPlayer gets whatever collider came in.
    HurtPlayer(other, transform().position(), kTouchDamage, kTouchTime, kTouchForce);
}

}  // namespace rezo

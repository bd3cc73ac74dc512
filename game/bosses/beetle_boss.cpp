/*
 * Runs the beetle's fight from its remaining life. Each frame first turns life into a phase, then
 * acts on that phase, then refreshes the boss bar, so a threshold crossed is acted on in the same
 * frame. Phase 5 is the interphase, a detour that a timer ends by going back to the phase the life
 * calls for. The laser runs beside this as a chain of coroutines, each starting the next, and it
 * meets the phases through canShootLaser, canAttack and rotateForce.
 */
#include "game/bosses/beetle_boss.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collider.h"
#include "game/bosses/beetle_weak_point.h"
#include "game/player/bullet_behavior.h"

namespace rezo {

void BeetleBoss::Awake() {
    beetleBody = GetComponent<Rigidbody>();
    FindPlayerAndCamera();
    beetleAnim = GetComponent<Animator>();
    if (Animator* a = beetleAnim.get()) a->SetEnabled(false);
    const int children = transform().childCount();
    // The tail is found by position, not by name: it must stay the last child, or weakPoint ends
    // up empty.
    if (children > 0) weakPoint = transform().GetChild(children - 1)->gameObject().GetComponent<BeetleWeakPoint>();
}

void BeetleBoss::Start() {
    CreateBulletsPool();
    // Of 2500 life, 50 and 20 percent put the thresholds at 1250 and 500.
    SetStartLife(2500, 50, 20);
    bulletsBurst = 5;
    burstTime = 5;
    rotateForce = 60;
    attackSpeed = 7500;
    canAttack = true;
    canShootLaser = true;
    laserIsActive = interPhaseRunning = interphase_01 = interphase_02 = interPhaseLaser = false;
    introStarted = phasesStarted = secondPhaseStarted = bossIsDead = false;
    FindGameController();
}

// Makes the shots once and points them at the player and muzzle; BeetleShoot later only switches
// them on. The player must already have been looked up, which Awake does.
void BeetleBoss::CreateBulletsPool() {
    Bullets.clear();
    if (beetleBullet) {
        Transform* muzzle = shootPoint.get();
        const Vec3 at = muzzle ? muzzle->position() : transform().position();
        const Quat facing = muzzle ? muzzle->rotation() : transform().rotation();
        for (int i = 0; i < kPoolSize; ++i) {
            GameObject& shot = Instantiate(*beetleBullet, at, facing);
            shot.SetName("bullet" + std::to_string(i));
            if (auto* behaviour = shot.GetComponent<BulletBehavior>()) {
                behaviour->bullet = bulletType;
                behaviour->target = player;
                if (behaviour->actualBullet.empty()) behaviour->actualBullet.resize(1);
                behaviour->actualBullet[0] = bulletType;
                behaviour->shootPoint = shootPoint;
                behaviour->originShoot = shootPoint;
            }
            Bullets.emplace_back(shot);
        }
    }
    ibullet = 0;
}

void BeetleBoss::Update() {
    BeetlePhaseState();
    BeetleBossStateMachine();
    UpdateBossBar();
}

// Each interphase flag is set once and stays set, so a threshold starts its interphase a single
// time. With 2500 life, 1250 starts the first and 500 the second; a drop from above 1250 straight
// to 500 or less skips the first. previousBossPhase is rewritten every frame, so it is right
// whenever the interphase ends.
void BeetleBoss::BeetlePhaseState() {
    if (bossLife > thirdPhaseLife && bossLife <= secondPhaseLife) {
        previousBossPhase = 2;
        if (!interphase_01) {
            interphase_01 = true;
            bossPhase = 5;
        }
    } else if (bossLife > 0 && bossLife <= thirdPhaseLife) {
        previousBossPhase = 3;
        if (!interphase_02) {
            interphase_02 = true;
            bossPhase = 5;
        }
    } else if (bossLife <= 0) {
        bossPhase = 4;
    }
}

void BeetleBoss::BeetleBossStateMachine() {
    switch (bossPhase) {
        case 0:
            // The fight sleeps until the player is in the room; introStarted then keeps the
            // scream, music and three-second timer from starting again each frame.
            if (!playerInRoom) break;
            CameraZoomOut();
            if (!introStarted) {
                introStarted = true;
                if (AudioSource* voice = beetleAudio.get()) voice->PlayOneShot(beetleScreamClip);
                PlayBossMusic();
                StartCoroutine(StartPhaseOne(3));
                if (Animator* a = beetleAnim.get()) a->SetEnabled(true);
            }
            break;
        case 1:
            Log::Info("FIRST PHASE");
            CameraZoomIn();
            BeetleRotateBehaviour(1);
            BeetleShoot();
            break;
        case 2:
            Log::Info("SECOND PHASE");
            // Done on entry only: it starts the laser chain, which renews itself in HideOrb, and
            // replaces the interphase's burst settings.
            if (!secondPhaseStarted) {
                Log::Info("Laser Attack");
                attackLaserTime = Random::RangeFloat(7.5f, 15);
                StartCoroutine(BeetleLaserAttack(attackLaserTime));
                bulletsBurst = 7;
                burstTime = 3;
                secondPhaseStarted = true;
            }
            BeetleRotateBehaviour(1);
            if (canAttack) BeetleShoot();
            // Cleared here so that the next interphase can fire its own extra laser.
            interPhaseLaser = false;
            break;
        case 3:
            Log::Info("THIRD PHASE");
            burstTime = 0.2f;
            BeetleRotateBehaviour(1);
            break;
        case 4:
            Log::Info("FOURTH PHASE");
            if (!bossIsDead) BeetleBossDies();
            break;
        case 5:
            Log::Info("Interphase");
            BeetleInterphase();
            break;
        default: break;
    }
}

Routine BeetleBoss::StartPhaseOne(float delay) {
    co_await Wait::Seconds(delay);
    phasesStarted = true;
    bossPhase = 1;
    ShowBossBar();
    if (AudioSource* wings = wingsAudio.get()) wings->Play();
    if (Animator* a = beetleAnim.get()) a->SetBool("BeetleIdle", true);
}

// Points from the player to the beetle, flattened to the floor. With no player it is zero, which
// BeetleRotateBehaviour takes as no turn.
Vec3 BeetleBoss::DirectionXZ() const {
    Vec3 d = transform().position() - (player ? player->position() : transform().position());
    d.y = 0;
    return d;
}

void BeetleBoss::BeetleRotateBehaviour(float interPhaseModifier) {
    Log::Info("Beetle Rotate Behaviour");
    const Vec3 away = DirectionXZ();
    if (Magnitude(away) < 1e-4f) return;
    const Quat target = LookRotation(away);
    // rotateForce is a rate, scaled by frame time: the interphase's 1.1 raises 60 to 66.
    const Quat turned = RotateTowards(transform().rotation(), target, rotateForce * Time::deltaTime() * interPhaseModifier);
    if (Rigidbody* body = beetleBody.get(); body && body->isKinematic()) {
        body->MoveRotation(turned);
    }
    transform().SetRotation(turned);
}

// Fires one pooled shot per startTimeBtwShoot until bulletsBurst are out, then rests for burstTime
// and starts again from slot 0. At first that is five shots 0.15 seconds apart, then five seconds
// of rest. Keep bulletsBurst within kPoolSize: an index past the pool fires nothing but still uses
// up its turn.
void BeetleBoss::BeetleShoot() {
    if (timeBtwShoot > 0) {
        timeBtwShoot -= Time::deltaTime();
        return;
    }
    if (Bullets.empty()) return;
    const auto i = static_cast<size_t>(ibullet);
    if (GameObject* shot = i < Bullets.size() ? Bullets[i].get() : nullptr) {
        // Set before the shot is activated, so the value is in place when its enabling code runs.
        if (auto* behaviour = shot->GetComponent<BulletBehavior>()) behaviour->beetleInterphase = bossPhase == 5;
        shot->SetActive(true);
    }
    ++ibullet;
    if (ibullet < bulletsBurst) {
        timeBtwShoot = startTimeBtwShoot;
    } else {
        timeBtwShoot = burstTime;
        ibullet = 0;
    }
}

// First link of the laser chain: orb, beam a second later, beam off after 5 to 10 seconds, orb
// hidden, next attack scheduled. From one scheduling to the next takes about 14.3 to 26.8 seconds.
Routine BeetleBoss::BeetleLaserAttack(float t) {
    co_await Wait::Seconds(t);
    // A request that wakes while another laser is under way is dropped, not queued; the running
    // one schedules its own successor.
    if (!canShootLaser) co_return;
    if (AudioSource* voice = beetleAudio.get()) voice->PlayOneShot(laserStartClip);
    if (GameObject* orb = rayOrb.get()) orb->SetActive(true);
    // Shown again, the orb grows from nothing as it did the first time.
    if (Animator* a = rayOrbAnim.get()) a->Play("OrbGrow", 0, 0);
    canShootLaser = false;
    StartCoroutine(ActivateLaser(1));
}

Routine BeetleBoss::ActivateLaser(float t) {
    co_await Wait::Seconds(t);
    if (GameObject* beam = ray.get()) beam->SetActive(true);
    if (Animator* a = rayAnim.get()) a->Play("RayGrow", 0, 0);
    // The beetle turns faster while the beam is out and drops to 50 afterwards, so the starting 60
    // lasts only until the first laser.
    rotateForce = 80;
    laserIsActive = true;
    canAttack = false;
    StartCoroutine(TerminateLaserAttack(Random::RangeFloat(5, 10)));
}

Routine BeetleBoss::TerminateLaserAttack(float t) {
    co_await Wait::Seconds(t);
    if (Animator* a = rayAnim.get()) a->SetTrigger("RayShrink");
    // Gives the shrink time to show before the beam is switched off.
    co_await Wait::Seconds(0.26f);
    if (AudioSource* voice = beetleAudio.get()) voice->PlayOneShot(laserEndClip);
    if (GameObject* beam = ray.get()) beam->SetActive(false);
    laserIsActive = false;
    StartCoroutine(HideOrb());
    rotateForce = 50;
}

Routine BeetleBoss::HideOrb() {
    if (Animator* a = rayOrbAnim.get()) a->SetTrigger("OrbShrink");
    co_await Wait::Seconds(0.5f);
    if (GameObject* orb = rayOrb.get()) orb->SetActive(false);
    // A dying beetle also passes through here to put its orb away, but must not schedule another
    // laser.
    if (bossIsDead) co_return;
    attackLaserTime = Random::RangeFloat(7.5f, 15);
    StartCoroutine(BeetleLaserAttack(attackLaserTime));
    canShootLaser = true;
    canAttack = true;
}

void BeetleBoss::BeetleInterphase() {
    // The first frame only blackens the tail and starts the timer; without the flag, every frame
    // would start another EndInterphase.
    if (!interPhaseRunning) {
        interPhaseRunning = true;
        if (BeetleWeakPoint* tail = weakPoint.get()) {
            tail->isHitable = false;
            tail->MakeTailBlack();
        }
        StartCoroutine(EndInterphase(kInterphaseTime));
        return;
    }
    // Nine shots 0.15 seconds apart and a 0.4 second rest make a burst roughly every 1.6 seconds.
    bulletsBurst = 9;
    burstTime = 0.4f;
    BeetleRotateBehaviour(1.1f);
    BeetleShoot();
    if (!interPhaseLaser) {
        attackLaserTime = 0.5f;
        interPhaseLaser = true;
        StartCoroutine(BeetleLaserAttack(0.5f));
    }
}

Routine BeetleBoss::EndInterphase(float t) {
    Log::Info("End interphase called");
    co_await Wait::Seconds(t);
    interPhaseRunning = false;
    bossPhase = previousBossPhase;
    if (BeetleWeakPoint* tail = weakPoint.get()) {
        tail->isHitable = true;
        tail->TailBackToNormal();
    }
}

void BeetleBoss::BeetleBossDies() {
    Log::Info("EL BICHO IS DEAD!!");
    // Must come before the coroutines started below, or they would be stopped too. It drops any
    // pending laser or interphase end, and bossIsDead keeps the state machine from coming back
    // here.
    StopAllCoroutines();
    CancelInvoke();
    if (AudioSource* wings = wingsAudio.get()) wings->Stop();
    bossIsDead = true;
    if (AudioSource* voice = beetleAudio.get()) voice->PlayOneShot(beetleDeathClip);
    if (Animator* a = beetleAnim.get()) a->SetTrigger("BeetleDeath");
    // The coroutine that would have ended a live beam was just stopped, so it is started again
    // with no wait.
    if (laserIsActive) StartCoroutine(TerminateLaserAttack(0));
    StartCoroutine(BeetleDeathExplosion(1.5f));
    StartCoroutine(ShowPortal(kPortalDelay));
}

Routine BeetleBoss::BeetleDeathExplosion(float t) {
    co_await Wait::Seconds(t);
    if (deathExplosion) Instantiate(*deathExplosion, transform().position(), kIdentity);
    co_await Wait::Seconds(0.1f);
    // The body vanishes just after the explosion appears. Only renderers and colliders go off; the
    // boss object stays active, with ShowPortal's wait still running on it.
    for (const Ref<Renderer>& r : bugRenderers) {
        if (Renderer* part = r.get()) part->SetEnabled(false);
    }
    for (const Ref<Collider>& c : bugColliders) {
        if (Collider* part = c.get()) part->SetEnabled(false);
    }
}

void BeetleBoss::OnTriggerEnter(Collider& other) {
    if (bossIsDead) return;
    if (HurtPlayer(other, transform().position(), 150, 5, 60)) Log::Info("HURT PLAYER");
}

// With no tail found, hits are always accepted.
bool BeetleBoss::TakesHitsNow() const {
    const BeetleWeakPoint* tail = weakPoint.get();
    return !tail || tail->isHitable;
}

}  // namespace rezo

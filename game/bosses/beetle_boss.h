#pragma once
// BeetleBoss: a big beetle that turns on the spot to keep its tail away from the player, fires
// bursts from its own pool of bullets and, from its first interphase on, a spinning laser ray.
// Only its tail can be hurt. Crossing each life threshold starts an 8-second interphase: the
// tail turns black and cannot be hurt while the beetle turns faster, sprays larger bursts in
// random directions and fires an extra laser.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/bosses/boss.h"
#include "game/player/bullet.h"

#include <vector>

namespace rezo {

class BeetleWeakPoint;

class BeetleBoss : public Boss {
public:
    static constexpr int kPoolSize = 11;
    static constexpr float kInterphaseTime = 8.0f;

    float rotateForce = 60;
    Ref<Rigidbody> beetleBody;
    float attackSpeed = 0;
    bool canAttack = true;
    TemplateRef beetleBullet;  // designer-set
    Ref<Transform> shootPoint;  // designer-set
    std::vector<Ref<GameObject>> Bullets;
    float startTimeBtwShoot = 0.15f;  // designer-set
    float timeBtwShoot = 1.0f;        // designer-set: the wait before the first shot
    int ibullet = 0;
    Bullet* bulletType = nullptr;  // designer-set
    int bulletsBurst = 5;
    float burstTime = 5;
    Ref<Animator> beetleAnim;
    Ref<GameObject> rayOrb, ray;  // designer-set
    Ref<Animator> rayOrbAnim, rayAnim;
    bool canShootLaser = true;
    float attackLaserTime = 0;
    bool laserIsActive = false;
    bool interPhaseRunning = false;
    Ref<BeetleWeakPoint> weakPoint;
    int previousBossPhase = 0;
    bool interphase_01 = false;
    bool interphase_02 = false;
    bool interPhaseLaser = false;
    TemplateRef deathExplosion;  // designer-set
    Ref<AudioSource> beetleAudio, wingsAudio;  // designer-set
    AudioClipRef laserStartClip, laserEndClip, beetleScreamClip, beetleDeathClip;  // designer-set
    std::vector<Ref<Renderer>> bugRenderers;  // designer-set
    std::vector<Ref<Collider>> bugColliders;  // designer-set

    float BeetleLife() const { return bossLife; }
    void SetBeetleLife(float value) { bossLife = value; }
    std::string BossName() const override { return "BEETLE BOSS"; }
    BossKind Kind() const override { return BossKind::Beetle; }
    bool TakesHitsNow() const override;

    void BeetleShoot();
    void BeetleRotateBehaviour(float interPhaseModifier);
    Routine BeetleLaserAttack(float t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void CreateBulletsPool();
    void BeetlePhaseState();
    void BeetleBossStateMachine();
    void BeetleInterphase();
    void BeetleBossDies();
    Vec3 DirectionXZ() const;
    Routine StartPhaseOne(float delay);
    Routine ActivateLaser(float t);
    Routine TerminateLaserAttack(float t);
    Routine HideOrb();
    Routine EndInterphase(float t);
    Routine BeetleDeathExplosion(float t);
};

}  // namespace rezo

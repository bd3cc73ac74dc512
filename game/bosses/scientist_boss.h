#pragma once
// ScientistBoss: a mad scientist who walks after the player on the navigation mesh, stands and
// shoots from a small pool at a middle distance and backs off when the player comes close. At
// 90 % of the fight's life he stops to bring his creature Franken to life and sets four tesla
// coils crackling two at a time, each charging for a second before its damage zone bites. At
// 37.37 % he dies; Franken screams and takes over the boss bar with a fresh life, and the fight
// ends when Franken falls.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "game/bosses/boss.h"

#include <vector>

namespace rezo {

class FrankenScript;

class ScientistBoss : public Boss {
public:
    static constexpr int kPoolSize = 6;
    static constexpr float kTouchDamage = 30, kTouchTime = 5, kTouchForce = 20;
    // The coils: one call every this many seconds, from this long after the second phase began.
    static constexpr float kTeslaDelay = 2, kTeslaPeriod = 8;
    // A coil charges this long before its zone bites, which then stays live this long.
    static constexpr float kZoneWarning = 1, kZoneLive = 4;

    bool thirdPhaseStarted = false;
    Ref<Rigidbody> scientistBody;
    bool canAttack = true;
    bool isElectrifyng = false;
    float scientistLife = 0, maxScientistLife = 0;
    bool scientistDead = false;
    Ref<Animator> scientistAnim;
    Ref<FrankenScript> frankenstein;  // designer-set
    Vec3 dest{0, 0, 0};
    Ref<NavMeshAgent> agent;
    float stopDistance = 9, retreadDistance = 5;         // designer-set
    float startTimeBtwShoot = 1.2f, timeBtwShoot = 0;    // designer-set
    Ref<Transform> firePoint;                            // designer-set
    int ibullet = 0;
    TemplateRef bullet;                                  // designer-set
    std::vector<Ref<GameObject>> Bullets;
    float frankenBerserkInterval = 0;
    bool backToFight = false;
    std::vector<Ref<GameObject>> TeslaCoils;             // designer-set, 4 used
    std::vector<Ref<GameObject>> ZonasDeDaño;            // designer-set, one per coil
    MaterialRef electricMat, normalMat;                  // designer-set
    Ref<AudioSource> scientistAudio, electricictyAudio;  // designer-set
    AudioClipRef scientistLaughClip, scientistDeathClip, scientistHurtClip;  // designer-set
    AudioClipRef coilChargeClip;  // the crackle of a coil charging, before its zone bites; designer-set

    std::string BossName() const override { return scientistDead ? "Frankenstein" : "Scientist"; }
    BossKind Kind() const override { return BossKind::Scientist; }

    // Repeating invocation of the second phase on.
    void ActivarTeslas();
    // Whether coil `i` is charged (its glow on), as a player sees it.
    bool CoilCharged(int i) const;
    // One coil's charge: its zone bites 1 s later, for 4 s, then the coil rests.
    Routine ActivarZonasDeDaño(int i);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void CreateBulletsPool();
    void ScientistStateMachine();
    void ScientistIntroduction();
    void ScientistMove();
    void ScientistAtack();
    void FrankensteinDies();
    void LookAtFlat(const Vec3& point);
    void PlayAnim(const char* state);
    void SetCoilMaterial(int i, const MaterialRef& material);
    Routine StartPhaseOne(float delay);
    Routine ScientistBackToFight(float delay);
};

}  // namespace rezo

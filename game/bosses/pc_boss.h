#pragma once
// PCBoss: the machine at the end of the last floor. It does not move; its screen shows its face.
// A dark hole on the floor follows the player, stops, and spiked arms burst out of it: one arm,
// then lines of 5 and of 8 towards the player as the phases go. Each phase opens with a short
// camera cut that also wakes arm enemies placed in the room; the last cut is its defeat, after
// which the end scene loads. Unlike the other bosses it takes its damage through IDamageable.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera_director.h"
#include "game/bosses/boss.h"
#include "game/core/i_damageable.h"

#include <string>
#include <vector>

namespace rezo {

class PCBoss : public Boss, public IDamageable {
public:
    static constexpr float kArmSpacing = 1.5f;
    // How fast the hole slides onto the player the first time it shows, per axis.
    static constexpr float kHoleAppearSpeed = 8.0f;
    static constexpr const char* kEndScene = "BetaEndScene";

    Ref<GameObject> armHole;               // designer-set
    Ref<Animator> anim;                    // designer-set
    std::vector<Ref<GameObject>> Cams;     // designer-set: 0 introduction and ending, 1 phase cuts
    Ref<CameraDirector> brain;
    std::vector<Ref<GameObject>> Arms;       // designer-set, at least 8
    std::vector<Ref<GameObject>> ArmsShoot;  // designer-set, at least 8
    Ref<AudioSource> pcAudio;
    AudioClipRef angryBossClip, alarmClip, bip01, spikeClip;  // designer-set
    AudioClipRef holeClip;  // heard as the hole stops under the player, before the arm; designer-set
    float minFollowTime = 1.5f, maxFollowTime = 2;
    float stopTime = 0.75f;
    bool tercerPhaseStarted = false;
    bool shadowIsActive = false;
    bool shadowFollow = true;

    bool BossIsDead() const { return bossIsDead; }
    void SetBossIsDead(bool value) { bossIsDead = value; }

    std::string BossName() const override { return "PC"; }
    BossKind Kind() const override { return BossKind::PC; }

    void Hurt(float damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;

    // Not started by the fight itself; an animation may use it.
    Routine SpikesSounds();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PCStateMachine();
    void ShadowBehaviour();
    void ShadowAppear();
    void ShadowFollowPlayer();
    void PCDies();
    void SetBlend(float seconds);
    void SetCam(size_t index, bool active);
    void WakeArms(const std::vector<size_t>& which);
    void PlayVoice(const AudioClipRef& clip);
    void PlayOnce(const AudioClipRef& clip, float volume = 1);
    GameObject* Arm(size_t i) const;
    Routine PCIntroduction();
    Routine PCNewPhase();
    Routine PCNewPhase2();
    Routine PhaseCut(std::vector<size_t> woken);
    Routine PCEnd();
    Routine StartPhaseOne(float delay);
    Routine ShadowCanFollow(float followTime);
    Routine ArmAttack();
    Routine MultipleArmsAttack(int n);
};

}  // namespace rezo

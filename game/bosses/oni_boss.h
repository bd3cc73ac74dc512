#pragma once
// OniBoss: a sword fighter on a floor of nine tiles that replaces its room's floor. It walks up
// and slashes; from the second phase it also charges in a straight line until it hits a wall;
// in the third it stands, and every 10 seconds vanishes in smoke, shows up on a random tile,
// leaps and smashes it (the tile falls 3 seconds later) while its armour breaks off with the
// lost life. At 10 % life it collapses and the room comes back.

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/bosses/boss.h"
#include "game/core/i_pre_boss_room.h"

#include <array>
#include <vector>

namespace rezo {

class BakedMeshEmitter;
class OniFloorController;

class OniBoss : public Boss {
public:
    static constexpr float kFloorAttackPeriod = 10.0f;
    static constexpr float kFallHeight = -1.0f;

    bool thirdPhaseStarted = false;
    Ref<Rigidbody> oniBody;
    bool canAttack = true;
    bool isAttacking = false;
    Ref<Animator> oniAnim;
    float walkSpeed = 3;
    bool madAttackActive = false;
    Vec3 lastPlayerPos{0, 0, 0};
    Ref<GameObject> attackCol;  // designer-set
    float currentDamage = 35;
    float madAttackInterval = 0;
    bool oniHitWall = false;
    std::array<Ref<GameObject>, 4> oniArmor;           // designer-set
    std::vector<Ref<ParticleSystem>> armorEffects;     // designer-set, at least 6
    Ref<ParticleSystem> bloodEffect;                   // designer-set
    float armor_01_life = 0, armor_02_life = 0, armor_03_life = 0, armor_04_life = 0;
    bool armor01Out = false, armor02Out = false, armor03Out = false, armor04Out = false;
    bool almostDead = false;
    Ref<TrailRenderer> nodachiTrail;                   // designer-set
    Ref<OniFloorController> floor;                     // designer-set
    std::vector<Ref<GameObject>> tilesPositions = std::vector<Ref<GameObject>>(9);  // designer-set
    int currentTileIndex = 0;
    std::vector<Ref<GameObject>> room;                 // designer-set
    std::vector<Ref<GameObject>> walls;                // designer-set
    Ref<GameObject> roomFloor, roomDoor;               // designer-set
    bool playerFalled = false;
    Ref<ParticleSystem> smokeOut, smokeIn;             // designer-set
    Ref<BakedMeshEmitter> vanishAfterimage;            // the glowing pose left as it goes; designer-set
    Ref<IPreBossRoom> dungeon;  // the floor's generator
    Ref<AudioSource> oniAudio;
    AudioClipRef oniScreamClip, oniHitClip, oniSwordClip, oniDeadClip, floorDestructionClip;  // designer-set
    int bossPhaseBeforeFall = 1;

    std::string BossName() const override { return "ONI"; }
    BossKind Kind() const override { return BossKind::Oni; }

    // Animation events of the slash and of the leaping strike.
    void ActivateAttackCol();
    void DeactivateAttackCol();
    void FloorDestruction();
    void RestorePhaseBeforeFall() { bossPhase = bossPhaseBeforeFall; }
    // Repeating invocations.
    void InitOniMadAttack();
    void FloorAttack();

    // The marker at the centre of tile `index`, or null.
    Transform* TilePosition(int index) const;
    // The distance between neighbouring tiles' centres (0 without markers).
    float TileSpacing() const;
    // The push of the Oni's blow on a player standing at `at`: along the ground, away from the
    // Oni, and no farther than the edge of the tiles, so that no blow throws the player out of
    // the arena (through the door left open or over the hidden walls).
    Vec3 ArenaPush(const Vec3& at) const;
    static constexpr float kPushTime = 5, kPushForce = 18;
    // How far in from the tiles' outer edge a push stops.
    static constexpr float kArenaMargin = 0.6f;

    // The afterimage's burst starts this long before the Oni moves away, so its pose is taken
    // where the Oni stood.
    static constexpr float kAfterimageLead = 0.1f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void LeaveAfterimage();
    void OniStateMachine();
    void OniIntroduction();
    void OniCalmBehaviour();
    void OniCalmAttack();
    void ChargeAttack();
    void EndChargeAttack();
    void ArmorDestruction();
    void OniAlmostDead();
    void OniDies();
    void CheckIfPlayerFall();
    void HideRoom(bool hidden);
    void StopVelocity();
    void SetTrail(bool emitting);
    void MoveTo(const Vec3& position);
    void PlayArmorEffect(int index);
    Routine StartPhaseOne(float delay);
    Routine FloorAttackSequence();
    Routine LeaveDestructedTile();
};

}  // namespace rezo

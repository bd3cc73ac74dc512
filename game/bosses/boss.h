#pragma once
// Boss: what every boss shares: its life and the two thresholds that split the fight into
// phases, the phase its state machine runs on, the HUD's boss bar, its music, and the pattern
// of a fight: wait for the player, an introduction, a delayed first phase, phases by life, and
// a death that runs once. Bosses take their damage from the bullet types of "bullet"-tagged
// contacts, not through IDamageable, and hurt the player through the player's IDamageable.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/ui/image.h"
#include "game/bosses/boss_kind.h"

#include <string>

namespace rezo {

class Animator;
class CameraFollow;
class Collider;
class HUDController;

class Boss : public Behaviour {
public:
    float bossLife = 0;
    float maxBossLife = 0;
    int bossPhase = 0;
    Ref<Animator> bossAnim;
    float secondPhasePercentage = 0;
    float thirdPhasePercentage = 0;
    float secondPhaseLife = 0;
    float thirdPhaseLife = 0;
    Ref<Image> bossBar;
    std::string sceneToGo;  // designer-set; the way out is `portal`
    Ref<GameObject> portal;  // designer-set; shown once the boss is dead
    AudioClipRef bossMusic;  // designer-set
    float frameRadius = 3;   // how far around the boss the camera keeps in view; designer-set

    // The same in every boss.
    bool playerInRoom = false;
    bool introStarted = false;
    bool phasesStarted = false;
    bool secondPhaseStarted = false;
    bool bossIsDead = false;
    Ref<Transform> player;
    Ref<CameraFollow> playerCamera;
    Ref<HUDController> gameHUD;
    Ref<AudioSource> gameAudio;

    bool PlayerInRoom() const { return playerInRoom; }
    void SetPlayerInRoom(bool value) { playerInRoom = value; }

    // The bar's text, also the boss's name in the trace.
    virtual std::string BossName() const = 0;
    // Which boss of the roster it is.
    virtual BossKind Kind() const = 0;
    // Whether a hit would hurt it now (the beetle's tail only while it glows).
    virtual bool TakesHitsNow() const { return true; }

    // The damage a contact with `other` deals: the bullet type's damage of a "bullet"-tagged
    // object with a bullet behaviour, 0 for anything else.
    static float BulletDamage(const GameObject& other);
    // One entry of the contact table: hurts and pushes the player when `other` is a collider
    // tagged "Player" with an IDamageable on itself or a parent; returns whether it did.
    static bool HurtPlayer(Collider& other, const Vec3& from, float amount, float time, float force);

    // Seconds between the death and the way out showing.
    static constexpr float kPortalDelay = 2.0f;

protected:
    // The phase rule: 2 within the second band, 3 within the third, 4 at no life; above the
    // second threshold the phase is left as it is.
    void BossPhaseState();
    // Start values: life, phase 0, thresholds, and the run state's CurrentBossLife.
    void SetStartLife(float life, float secondPercentage, float thirdPercentage);
    // When created: "Player" and "Camera".
    void FindPlayerAndCamera();
    // Once before the first frame: the HUD controller and music source on "GameController".
    void FindGameController();
    void CameraZoomOut();
    void CameraZoomIn();
    // The music crossfades to bossMusic.
    void PlayBossMusic();
    // The first phase begins: the bar is shown, its fill taken and its text set.
    void ShowBossBar();
    // The bar's fill follows the life once the bar is taken; at the death (no life left) the
    // bar hides and the scene's music returns. While the player is in the room and the boss
    // lives, the camera holds them both. Every boss calls it each frame.
    void UpdateBossBar();
    // The way out appears a little after the death.
    Routine ShowPortal(float delay);

private:
    float recordedLife_ = -1;  // the life the run's record last saw (-1: none yet)
    bool recordedDeath_ = false;
};

}  // namespace rezo

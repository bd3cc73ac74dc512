/*
 * Moves the player and carries it through dashes, hits, pushes and death. Update reads both
 * sticks, starts the death when the life runs out, and then walks and turns; FixedUpdate measures
 * the room for a dash and freezes the controls in a cinematic. The run state's CanMove is the
 * shared lock: Dash, Hurt and CoKnockback close it, and CoDash, the end of a push or StopPlayer
 * opens it. A second pair of flags, damageable and knockbackable, makes the immune window that
 * Dash begins and ActivarHitBox ends. The current life is kept in the run state, with vida as its
 * ceiling.
 */
#include "game/player/player_movement.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"
#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"
#include "engine/physics/physics.h"
#include "game/core/i_collectable.h"
#include "game/core/scene_names.h"
#include "game/core/singleton.h"
#include "game/player/aim_assist.h"
#include "game/player/camera_follow.h"
#include "game/player/character_animation.h"
#include "game/settings/player_config.h"

#include <cmath>
#include <sstream>

namespace rezo {
namespace {

// A distance as the log shows it: shortest form, "3" or "2.5".
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Centres an on-screen stick, and the input stick it stands for, so that a key, pad or script
// holding that stick does not walk the player through a cinematic either.
void ResetStick(rezo::Joystick* stick) {
    if (!stick) return;
    stick->ResetToCentre();
    if (!stick->stick.empty() && Runtime::Exists()) InputState::Get().SetStick(stick->stick, Vec2(0, 0));
}

}  // namespace

// --- lifecycle ----------------------------------------------------------------------------------

void PlayerMovement::Awake() {
    // The "hit" clip ends with this event: a hit that no push follows gives the player back there.
    static const bool registered = [] {
        // Held in a function-local static, so the event is registered once however many players
        // wake.
        AnimationEvents::Register("StopPlayer", &PlayerMovement::StopPlayer);
        return true;
    }();
    (void)registered;

    mainCollider = GetComponent<Collider>();
    ragdollColliders.clear();
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) ragdollColliders.emplace_back(body);
    // Needs the collider and the bodies gathered above. The player begins animated, with its
    // ragdoll bodies kinematic.
    SetRagdollState(false);
}

void PlayerMovement::Start() {
    Singleton& run = Singleton::Instance();
    run.SetCanMove(true);
    animPlayer = GetComponent<CharacterAnimation>();
    cam = FindObjectOfType<CameraFollow>();
    source = FindObjectOfType<AudioSource>();

    // The improvement steps come from the run state, so a new scene goes on with the steps already
    // shrunk by earlier improvements.
    p_Damage = run.P_ExtraDamage();
    p_Life = run.P_ExtraLife();
    p_Speed = run.P_ExtraSpeed();
    run.SetPlayerLife(vida);
    vida = vida * run.ExtraLife();

    if (TrailRenderer* trail = dashEffect.get()) trail->SetEnabled(false);
    morir = false;
    character = GetComponent<CharacterController>();
    dashEnable = true;
    // A hold left over in the run state would make Update call StopPlayer, which closes the
    // controls opened above until the hold has run out.
    run.SetStopTime(0);
}

void PlayerMovement::Update() {
    Singleton& run = Singleton::Instance();
    const Vec2 move = MoveStick();
    const Vec2 aim = AimStick();

    // Turn runs later in the frame, so isShooting here is still the value of the last turn.
    if (CharacterAnimation* a = animPlayer.get()) a->SetWalkDir(RelativeWalkDirection(isShooting, aim, move));

    // Catches a life of 0 whichever code took it. Morir sets the flag itself, which keeps later
    // frames from starting the death again.
    if (run.PlayerLife() <= 0 && !morir) StartCoroutine(Morir());
    // Cuts a life above the ceiling back to it: 120 with a vida of 100 becomes 100.
    if (vida < run.PlayerLife()) run.SetPlayerLife(vida);

    if (run.IsDisolving()) {
        // Grows by 0.5 a second, so the dissolve takes two seconds before it lets the scene
        // change. Once dissolving ends the amount returns to 0, ready for the next one.
        disolveAmount = std::min(1.0f, std::max(0.0f, disolveAmount + Time::deltaTime() * 0.5f));
        run.SetChangeScene(disolveAmount >= 1);
    } else {
        disolveAmount = 0;
    }

    // A hold (the PC boss room's entry) counts down frame by frame and gives the player back
    // when it is over; counted only at the ends of hit animations, it would leave every hit of
    // the fight after it without the controls until the next push.
    if (run.StopTime() > 0) StopPlayer();

    // Gravity is applied inside Walk, so while this test fails the player does not fall either.
    if (!morir && !run.Atack() && run.CanMove() && !run.LoadingScreenRunning()) {
        Walk(move);
        Turn(aim, move);
    }
}

void PlayerMovement::FixedUpdate() {
    Singleton& run = Singleton::Instance();
    RaycastHit hit;
    const Vec3 probe = FeetPosition() + Vec3(0, kProbeHeight, 0);
    if (Physics::Raycast(probe, transform().forward(), hit, kDashLength, WhatIsWall)) {
        // Dash moves the player this far in one step, so stopping kWallGap short of the hit is
        // what keeps it on this side of the wall.
        dashDistance = hit.distance - kWallGap;
        Log::Info([&] { return "Did Hit " + Number(hit.distance); });
    } else {
        dashDistance = kDashLength;
        Log::Info("Did not Hit");
    }

    CharacterAnimation* a = animPlayer.get();
    if (morir || run.Atack() || !run.CanMove()) {
        if (a) {
            a->SetSpeed(0);
            a->SetIsShooting(false);
        }
    }

    if (run.InCinematic()) {
        if (a) {
            a->SetSpeed(0);
            a->SetIsShooting(false);
        }
        // Repeated on each fixed step of the cinematic, so a stick pushed again in the middle of
        // it is centred again. The return below keeps the last line from showing the HUD
        // meanwhile.
        ResetStick(Joystick.get());
        ResetStick(JoystickShoot.get());
        if (GameObject* hud = gameplayHUD.get()) hud->SetActive(false);
        return;
    }
    if (GameObject* hud = gameplayHUD.get(); hud && !hud->activeSelf()) hud->SetActive(true);
}

void PlayerMovement::OnTriggerEnter(Collider& other) {
    ICollectable* collectable = other.gameObject().GetComponent<ICollectable>();
    if (!collectable) return;
    if (AudioSource* s = source.get(); s && healSound) s->PlayOneShot(healSound, 1);
    collectable->Collect();
}

// Start fills character, so an earlier call looks the controller up itself; without a controller
// the transform's own position stands in for the feet.
Vec3 PlayerMovement::FeetPosition() const {
    if (const CharacterController* controller = character.get()) return controller->footPosition();
    if (const auto* controller = GetComponent<CharacterController>()) return controller->footPosition();
    return transform().position();
}

// --- walking and turning ------------------------------------------------------------------------

Vec2 PlayerMovement::MoveStick() const {
    const rezo::Joystick* stick = Joystick.get();
    return stick ? stick->Direction() : Vec2(0, 0);
}

std::optional<Vec2> PlayerMovement::CursorAim() const {
    const ControlSystem* controls = ControlSystem::Find();
    return controls ? controls->pointerAim() : std::nullopt;
}

Vec2 PlayerMovement::AimStick() const {
    const rezo::Joystick* stick = JoystickShoot.get();
    return stick ? stick->Direction() : Vec2(0, 0);
}

// Turns the stick's world direction into one relative to the aim, for the walk animation. The
// longer axis of the aim counts as forward, and y comes out positive when the player moves the way
// it aims: aim (0, -1) with move (0, -1) gives y = 1, while aim (1, 0) with move (-1, 0) gives y =
// -1, walking backwards. An aim with equal axes is treated as sideways. Zero when not shooting.
Vec2 PlayerMovement::RelativeWalkDirection(bool shooting, Vec2 aim, Vec2 move) {
    if (!shooting) return Vec2(0, 0);
    if (std::fabs(aim.y) > std::fabs(aim.x)) return Vec2(move.x, aim.y <= 0 ? -move.y : move.y);
    return Vec2(move.y, aim.x <= 0 ? -move.x : move.x);
}

void PlayerMovement::Walk(Vec2 move) {
    vertical = move.y;
    horizontal = move.x;
    // Normalised, so a stick pushed part of the way still walks at full speed: (0.3, 0.4) becomes
    // (0.6, 0.8). The animation speed below keeps the push itself, here 0.5. A centred stick is
    // set apart because it has no direction to normalise.
    movementDir = (move.x == 0 && move.y == 0) ? Vec3(0, 0, 0) : Normalized(Vec3(move.x, 0, move.y));
    CharacterController* controller = character.get();
    if (controller) {
        // Without this the fall speed would go on growing while the player stands, and the next
        // ledge would drop it at that speed.
        if (controller->isGrounded() && playerVelocity.y < 0) playerVelocity.y = 0;
        controller->Move(movementDir * kWalkSpeed * Time::deltaTime());
        // The frame time enters twice, once to turn acceleration into speed and once to turn speed
        // into distance. At 30 frames a second each frame adds about -0.33 to the speed.
        playerVelocity.y += -9.81f * Time::deltaTime();
        controller->Move(playerVelocity * Time::deltaTime());
    }
    if (CharacterAnimation* a = animPlayer.get()) a->SetSpeed(glm::length(move));
}

// The first source that has a direction wins: the aim stick, then the cursor, then the walk. Only
// the aim stick sets isShooting, and a player with a cursor aim does not turn to where it walks.
// With none of them the last rotation stays.
void PlayerMovement::Turn(Vec2 aim, Vec2 move) {
    if (aim.x != 0 || aim.y != 0) {
        // A pad's stick is helped onto a target it passes close by.
        if (AimAssist::Wanted()) aim = AimAssist::Apply(aim, transform().position());
        transform().SetRotation(LookRotation(Normalized(Vec3(aim.x, 0, aim.y)), Dir3::up));
        isShooting = true;
    } else if (const std::optional<Vec2> cursor = CursorAim()) {
        // A mouse player faces the cursor whenever it aims, firing or not.
        transform().SetRotation(LookRotation(Normalized(Vec3(cursor->x, 0, cursor->y)), Dir3::up));
        isShooting = false;
    } else if (move.x != 0 || move.y != 0) {
        transform().SetRotation(LookRotation(Normalized(Vec3(move.x, 0, move.y)), Dir3::up));
        isShooting = false;
    } else {
        isShooting = false;
    }
    if (CharacterAnimation* a = animPlayer.get()) a->SetIsShooting(isShooting);
    Log::Info(isShooting ? "True" : "False");
}

// --- dash and jumps -----------------------------------------------------------------------------

void PlayerMovement::Dash() {
    // Stays closed until CoDash opens it again, so a press during a dash does nothing.
    if (!dashEnable) return;
    if (CameraFollow* c = cam.get()) c->CameraShake(0.1f);
    if (GameObject* effect = rootEffecr.get()) {
        effect->transform().SetPositionAndRotation(transform().position(), transform().rotation());
        effect->transform().Rotate(Dir3::right, -90, Space::Self);
    }
    if (CharacterAnimation* a = animPlayer.get()) a->TriggerEspecialMove();
    Singleton::Instance().SetCanMove(false);
    dashEnable = false;
    damageable = false;
    knockbackable = false;
    StartCoroutine(CoDash(0));
    if (ParticleSystem* p = pDashEffect.get()) p->Play();
    if (AudioSource* s = source.get(); s && dashSound) s->PlayOneShot(dashSound, 1);
    // A single jump along the facing, not a controller move, so it relies on the distance last
    // measured by FixedUpdate to respect walls.
    transform().SetPosition(transform().position() + transform().forward() * dashDistance);
}

Routine PlayerMovement::CoDash(int /*times*/) {
    damageable = false;
    knockbackable = false;
    // Started before the wait so that both times count from the same moment: the controls come
    // back after 0.19 s and the immune window ends at 0.2 s. Started after the wait, the window
    // would last 0.39 s.
    StartCoroutine(ActivarHitBox(0.2f));
    co_await Wait::Seconds(0.19f);
    Singleton::Instance().SetCanMove(true);
    dashEnable = true;
}

Routine PlayerMovement::ActivarHitBox(float time) {
    co_await Wait::Seconds(time);
    damageable = true;
    knockbackable = true;
    if (GameObject* box = hitBox.get()) box->SetActive(true);
    // Hides the trail that PlayerControls shows when a dash begins.
    if (TrailRenderer* trail = dashEffect.get()) trail->SetEnabled(false);
}

void PlayerMovement::Teletransport(Transform& _portal) {
    const Vec3 portal = _portal.position();
    // Keeps the player's own height: from (0, 1, 0) a portal at (5, 3, 7) leads to (5, 1, 7).
    transform().SetPosition(Vec3(portal.x, transform().position().y, portal.z));
}

void PlayerMovement::JumpToPoint(const char* name) {
    GameObject* point = GameObject::Find(name);
    if (!point) return;
    Transform& spot = point->transform();
    // Takes the point's height too, unlike Teletransport.
    transform().SetPosition(spot.position());
}

void PlayerMovement::BossHack() { JumpToPoint("BossPoint"); }

void PlayerMovement::TreasureHack() { JumpToPoint("TreasurePoint"); }

// --- hits, pushes and death ---------------------------------------------------------------------

// The red border at the player's vignette setting.
float PlayerMovement::VignetteStrength() { return PlayerConfig::Scale(PlayerConfig::Get().settings().vignette); }

void PlayerMovement::Hurt(float Damage) {
    if (!damageable) return;
    if (AudioSource* s = source.get(); s && hurtSound) s->PlayOneShot(hurtSound, 1);
    if (Image* border = redBorderScreen.get()) {
        border->color = Color(1, 1, 1, VignetteStrength());
        StartCoroutine(CoDeactivateRedScreen());
    }
    Singleton& run = Singleton::Instance();
    run.SetPlayerLife(run.PlayerLife() - Damage);
    // Holds the player still for the hit clip. The death is not decided here; Update sees the
    // lowered life.
    run.SetCanMove(false);
    if (CharacterAnimation* a = animPlayer.get()) a->TriggerHit();
}

Routine PlayerMovement::CoDeactivateRedScreen() {
    float alpha = 1;
    while (alpha > 0) {
        // The strength is read again on each pass, so the fade follows a change of the setting.
        // Alpha falls by 0.1 about every two frames, and the line after the loop makes sure it
        // ends at exactly 0.
        if (Image* border = redBorderScreen.get()) border->color = Color(1, 1, 1, alpha * VignetteStrength());
        alpha -= 0.1f;
        co_await Wait::Seconds(Time::deltaTime() * 2);
    }
    if (Image* border = redBorderScreen.get()) border->color = Color(1, 1, 1, 0);
}

void PlayerMovement::EnableKnockback(Vec3 direction, float time, float force) {
    if (!knockbackable) return;
    StartCoroutine(CoKnockback(direction, time, force));
}

Routine PlayerMovement::CoKnockback(Vec3 direction, float time, float force) {
    Singleton::Instance().SetCanMove(false);
    // time is a count of frames here, not seconds: 2.5 gives three passes, i = 0, 1 and 2, and 0
    // gives none, so the controls open again at once.
    for (int i = 0; static_cast<float>(i) < time; ++i) {
        if (CharacterController* controller = character.get()) controller->Move(direction * force * Time::deltaTime());
        co_await Wait::EndOfFrame();
    }
    Singleton::Instance().SetCanMove(true);
}

// Takes one frame off the hold and opens the controls once nothing is left. At 30 frames a second
// a hold of 0.05 is about 0.017 after one call, still closed, and below 0 after the next. Called
// with no hold, as at the end of a hit clip, it opens them straight away.
void PlayerMovement::StopPlayer() {
    Singleton& run = Singleton::Instance();
    run.SetStopTime(run.StopTime() - Time::deltaTime());
    run.SetCanMove(run.StopTime() <= 0);
}

void PlayerMovement::CollectItem() {
    const Vec3 here = transform().position();
    for (Collider* item : Physics::OverlapSphere(here, collectRatio, WhatIsItem)) {
        // The speed equals the distance, since the offset is not normalised: an item 3 away heads
        // for the player at 3 a second. Items without a body stay where they are.
        if (Rigidbody* body = item->attachedRigidbody()) body->SetVelocity(here - item->transform().position());
    }
}

// Switches between two opposite states: either the animator and controller drive the player, or
// physics drives its ragdoll bodies. Both at once would pull the same model two ways.
void PlayerMovement::SetRagdollState(bool state) {
    for (const Ref<Rigidbody>& body : ragdollColliders) {
        if (Rigidbody* b = body.get()) b->SetIsKinematic(!state);
    }
    if (Collider* c = mainCollider.get()) c->SetEnabled(!state);
    // Looked up again because Awake calls this before Start has filled character.
    if (CharacterController* controller = GetComponent<CharacterController>()) controller->SetEnabled(!state);
    if (Animator* a = anim.get()) a->SetEnabled(!state);
}

Routine PlayerMovement::Morir() {
    // Set first, as it stops walking and turning in Update and also makes FallCatch and
    // PlayerControls leave the body alone while the ragdoll falls.
    morir = true;
    SetRagdollState(true);
    co_await Wait::Seconds(2);
    SceneManager& scenes = SceneManager::Get();
    // The end-of-beta scene is not built yet: until it is registered, the death starts the
    // current scene again.
    if (scenes.IsRegistered(kBetaEndSceneName)) {
        scenes.LoadScene(kBetaEndSceneName);
    } else {
        scenes.LoadScene(scenes.activeScene().name());
    }
}

// --- improvements -------------------------------------------------------------------------------

void PlayerMovement::ImproveLife() {
    Singleton& run = Singleton::Instance();
    run.SetExtraLife(run.ExtraLife() + p_Life);
    // Each improvement adds a quarter of the one before: a step of 0.4 is followed by 0.1. The
    // shrunk step goes back to the run state for Start to read in the next scene.
    p_Life = p_Life * 0.25f;
    run.SetP_ExtraLife(p_Life);
    vida = vida * run.ExtraLife();
    // An improvement also heals the player fully, up to the new ceiling.
    run.SetPlayerLife(vida);
}

void PlayerMovement::ImproveDamage() {
    Singleton& run = Singleton::Instance();
    run.SetExtraDamage(run.ExtraDamage() + p_Damage);
    // Halved each time: steps of 0.4, 0.2 and 0.1 add up to 0.7, and the total stays below 0.8.
    p_Damage = p_Damage * 0.5f;
    run.SetP_ExtraDamage(p_Damage);
}

void PlayerMovement::ImproveSpeed() {
    Singleton& run = Singleton::Instance();
    run.SetExtraSpeed(run.ExtraSpeed() + p_Speed);
    // Shrinks by half like the damage step, so repeated improvements bring less and less.
    p_Speed = p_Speed * 0.5f;
    run.SetP_ExtraSpeed(p_Speed);
}

}  // namespace rezo

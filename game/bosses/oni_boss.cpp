/*
 * Runs the Oni fight as a state machine on bossPhase, stepped from Update, with started flags that
 * make the set-up of a phase run once. Attacks span many frames: canAttack and isAttacking close
 * the way to a new one until an animation event or the end of a charge opens it again. Floor
 * strikes run as coroutines that share currentTileIndex with the FloorDestruction event, so they
 * depend on the order of the floor controller's tilesAvailable. Trigger contacts feed back in two
 * ways, by ending a charge and by hurting and pushing the player, while bullets lower bossLife,
 * which the armour thresholds are compared with.
 */
#include "game/bosses/oni_boss.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "game/bosses/oni_floor_controller.h"
#include "game/core/i_damageable.h"
#include "game/core/i_room_doors.h"
#include "game/core/my_tags.h"
#include "game/core/singleton.h"
#include "game/effects/baked_mesh_emitter.h"
#include "game/player/player_movement.h"

#include <glm/common.hpp>

#include <algorithm>

namespace rezo {

namespace {

// The animation events of the Oni's slash and leaping strike, registered once.
void RegisterOniEvents() {
    // The static local runs its initialiser on the first call and not again, so a second Oni does
    // not register the events twice.
    static const bool registered = [] {
        AnimationEvents::Register("ActivateAttackCol", &OniBoss::ActivateAttackCol);
        AnimationEvents::Register("DeactivateAttackCol", &OniBoss::DeactivateAttackCol);
        AnimationEvents::Register("FloorDestruction", &OniBoss::FloorDestruction);
        return true;
    }();
    (void)registered;
}

void SetRenderers(GameObject& o, bool enabled) {
    for (Renderer* r : o.GetComponents<Renderer>()) r->SetEnabled(enabled);
}

void SetColliders(GameObject& o, bool enabled) {
    for (Collider* c : o.GetComponents<Collider>()) c->SetEnabled(enabled);
}

}  // namespace

void OniBoss::Awake() {
    RegisterOniEvents();
    oniBody = GetComponent<Rigidbody>();
    oniAnim = GetComponent<Animator>();
    oniAudio = GetComponent<AudioSource>();
    // The Animator stays off until OniIntroduction enables it, so the Oni holds still before the
    // player comes in.
    if (Animator* a = oniAnim.get()) a->SetEnabled(false);
    FindPlayerAndCamera();
}

void OniBoss::Start() {
    SetStartLife(3150, 80, 50);
    // These are shares of maxBossLife, so SetStartLife has to come first. A maximum of 3150 gives
    // 1260, 945, 630 and 315.
    armor_01_life = maxBossLife * 0.4f;
    armor_02_life = maxBossLife * 0.3f;
    armor_03_life = maxBossLife * 0.2f;
    armor_04_life = maxBossLife * 0.1f;
    currentDamage = 35;
    walkSpeed = 3;
    canAttack = true;
    isAttacking = madAttackActive = oniHitWall = almostDead = playerFalled = thirdPhaseStarted = false;
    introStarted = phasesStarted = secondPhaseStarted = bossIsDead = false;
    FindGameController();
    if (GameObject* generator = GameObject::Find("DungeonGenerator")) dungeon = generator->GetComponent<IPreBossRoom>();
}

void OniBoss::Update() {
    // A fallen player holds the fight until the second chance: the phase rule would otherwise
    // put the second and third phases back at once.
    if (bossPhase != 5) BossPhaseState();
    OniStateMachine();
    UpdateBossBar();
    // Checked last, so a fall found here reaches the state machine on the next frame, when the
    // phase rule above is already skipped and cannot overwrite phase 5.
    CheckIfPlayerFall();
}

Transform* OniBoss::TilePosition(int index) const {
    // A negative index turns into a huge unsigned value, so the single upper bound test below
    // rejects it too.
    const auto i = static_cast<size_t>(index);
    GameObject* marker = i < tilesPositions.size() ? tilesPositions[i].get() : nullptr;
    return marker ? &marker->transform() : nullptr;
}

float OniBoss::TileSpacing() const {
    float spacing = 0;
    // Takes the smallest ground distance over the pairs of markers. On a grid with centres 4
    // apart, the diagonals (5.66) and the far pairs (8) lose to 4. Markers at practically the same
    // spot are passed over, or they would shrink the result to nearly 0.
    for (size_t i = 0; i < tilesPositions.size(); ++i) {
        for (size_t j = i + 1; j < tilesPositions.size(); ++j) {
            const GameObject *a = tilesPositions[i].get(), *b = tilesPositions[j].get();
            if (!a || !b) continue;
            const Vec3 d = a->transform().position() - b->transform().position();
            const float apart = Magnitude(Vec3(d.x, 0, d.z));
            if (apart > 1e-3f && (spacing == 0 || apart < spacing)) spacing = apart;
        }
    }
    return spacing;
}

Vec3 OniBoss::ArenaPush(const Vec3& at) const {
    Vec3 push = at - transform().position();
    push.y = 0;
    // The tiles' extent, the outer half tiles included, a little in from the edge.
    bool any = false;
    // Both corners hold x and z. The first marker found seeds them, since starting from zero would
    // pull the world origin into the box.
    Vec2 lo{0, 0}, hi{0, 0};
    for (const Ref<GameObject>& marker : tilesPositions) {
        if (!marker) continue;
        const Vec3 c = marker->transform().position();
        lo = any ? glm::min(lo, Vec2(c.x, c.z)) : Vec2(c.x, c.z);
        hi = any ? glm::max(hi, Vec2(c.x, c.z)) : Vec2(c.x, c.z);
        any = true;
    }
    if (!any) return push;
    // With centres from -4 to 4 and a spacing of 4, reach is 2 - 0.6 = 1.4 and the box runs from
    // -5.4 to 5.4. A lone marker has spacing 0, and the clamp keeps the box from turning inside
    // out.
    const float reach = std::max(TileSpacing() * 0.5f - kArenaMargin, 0.0f);
    lo -= Vec2(reach);
    hi += Vec2(reach);
    // The player's push moves it by push × force × frame time on each of its frames (the blow
    // lands in a physics step, whose own step is not the frame's).
    const float frame = Time::unscaledDeltaTime() * Time::timeScale();
    // Force times time is 90, so a frame of 1/60 s moves the player 1.5 times the push vector.
    const Vec3 travel = push * (kPushForce * kPushTime * frame);
    // One factor scales both axes, so a shortened push keeps its direction. With the edge at 5.4,
    // a player at x = 4 and a travel of 3, keep is 1.4 / 3, about 0.47, and the player stops right
    // at the edge.
    float keep = 1;
    const float from[2] = {at.x, at.z}, by[2] = {travel.x, travel.z}, low[2] = {lo.x, lo.y}, high[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        const float to = from[axis] + by[axis];
        // The sign test avoids a division by zero and leaves a push back towards the middle alone.
        // A player already past the edge gets a keep of 0 for a push farther out.
        if (to > high[axis] && by[axis] > 0) keep = std::min(keep, std::max(0.0f, high[axis] - from[axis]) / by[axis]);
        if (to < low[axis] && by[axis] < 0) keep = std::min(keep, std::max(0.0f, from[axis] - low[axis]) / -by[axis]);
    }
    return push * keep;
}

void OniBoss::OniStateMachine() {
    switch (bossPhase) {
        case 0:
            if (!playerInRoom) break;
            CameraZoomOut();
            if (!introStarted) OniIntroduction();
            break;
        case 1:
            Log::Info("FIRST PHASE");
            CameraZoomIn();
            OniCalmBehaviour();
            break;
        case 2:
            Log::Info("SECOND PHASE");
            if (!secondPhaseStarted) {
                bossPhaseBeforeFall = 2;
                if (GameObject* piece = oniArmor[2].get()) piece->SetActive(false);
                PlayArmorEffect(0);
                armor03Out = true;
                madAttackInterval = Random::RangeFloat(3, 6);
                // The interval is drawn once, so the charges of a fight come at a steady beat
                // after a first wait of 4 to 8 seconds.
                InvokeRepeating(&OniBoss::InitOniMadAttack, Random::RangeFloat(4, 8), madAttackInterval);
                secondPhaseStarted = true;
            }
            // Runs before the charge on purpose of order: on a charge's first frame isAttacking is
            // still false, so this can turn the Oni to the player one last time. ChargeAttack then
            // sets the flag and the heading stays fixed.
            OniCalmBehaviour();
            if (madAttackActive) ChargeAttack();
            break;
        case 3:
            if (!thirdPhaseStarted) {
                thirdPhaseStarted = true;
                bossPhaseBeforeFall = 3;
                // A slash cut short by the phase change may not reach its closing event, so the
                // trail and the sword's collider object are switched off here.
                SetTrail(false);
                if (GameObject* sword = attackCol.get()) sword->SetActive(false);
                if (Animator* a = oniAnim.get()) {
                    a->SetBool("isWalking", false);
                    a->SetTrigger("ThirdPhase");
                }
                StopVelocity();
                Log::Info("THIRD PHASE");
                InvokeRepeating(&OniBoss::FloorAttack, 1, kFloorAttackPeriod);
            }
            ArmorDestruction();
            break;
        case 4:
            Log::Info("FOURTH PHASE");
            if (!bossIsDead) OniDies();
            break;
        case 5:
            // The flag makes this run once, and while it is set CheckIfPlayerFall does not ask for
            // phase 5 again.
            if (!playerFalled) {
                playerFalled = true;
                StopVelocity();
                SetTrail(false);
                if (Animator* a = oniAnim.get()) {
                    a->SetBool("isWalking", false);
                    a->Play("Idle");
                }
            }
            break;
        default: break;
    }
}

void OniBoss::OniIntroduction() {
    introStarted = true;
    // The room's door is made with the floor, after the Oni: it is found when the fight begins.
    if (!roomDoor) {
        if (auto* walls = GetComponentInParent<IRoomDoors>(); walls && !walls->DoorsInRoom().empty()) {
            roomDoor = walls->DoorsInRoom().front();
        }
    }
    // Has to follow the door search above, because HideRoom also switches the door's colliders and
    // skips a door that is not set.
    HideRoom(true);
    Singleton::Instance().SetIsInOniRoom(true);
    PlayBossMusic();
    if (AudioSource* voice = oniAudio.get()) {
        voice->clip = oniScreamClip;
        voice->Play();
    }
    if (Animator* a = oniAnim.get()) a->SetEnabled(true);
    if (IPreBossRoom* floor = dungeon.get()) floor->DeactivatePreBossRoom();
    // bossPhase stays 0 during these 3 seconds; introStarted keeps the state machine from starting
    // the introduction again meanwhile.
    StartCoroutine(StartPhaseOne(3));
}

Routine OniBoss::StartPhaseOne(float delay) {
    co_await Wait::Seconds(delay);
    bossPhaseBeforeFall = 1;
    bossPhase = 1;
    phasesStarted = true;
    ShowBossBar();
}

void OniBoss::HideRoom(bool hidden) {
    for (const Ref<GameObject>& part : room) {
        if (GameObject* o = part.get()) SetRenderers(*o, !hidden);
    }
    for (const Ref<GameObject>& wall : walls) {
        GameObject* o = wall.get();
        if (!o) continue;
        SetRenderers(*o, !hidden);
        // Hidden walls become triggers instead of losing their colliders: the charge ends on a
        // trigger contact, so it needs them to stay detectable.
        for (Collider* c : o->GetComponents<Collider>()) c->SetIsTrigger(hidden);
    }
    if (GameObject* o = roomFloor.get()) {
        SetRenderers(*o, !hidden);
        SetColliders(*o, !hidden);
    }
    if (GameObject* o = roomDoor.get()) SetColliders(*o, !hidden);
}

void OniBoss::OniCalmBehaviour() {
    Transform* target = player.get();
    if (!target) return;
    const Vec3 here = transform().position(), there = target->position();
    const float d = Distance(here, there);
    Log::Info("Distance: " + std::to_string(d));
    // A player more than half a unit below zero is no longer followed by turning. The height is
    // left out so the Oni stays upright, and a near-zero direction is skipped because it gives no
    // heading.
    if (!isAttacking && there.y > -0.5f) {
        const Vec3 level{there.x - here.x, 0, there.z - here.z};
        if (Magnitude(level) > 1e-4f) transform().SetRotation(LookRotation(level));
    }
    // Beyond 1.5 units the Oni walks and returns, so no slash starts from there. The goal takes
    // the Oni's own height, which keeps a jumping player from lifting it. At speed 3, a frame of
    // 1/60 s is a step of 0.05.
    if (d > 1.5f && !isAttacking && there.y > -1) {
        Vec3 goal = there;
        goal.y = here.y;
        MoveTo(MoveTowards(here, goal, walkSpeed * Time::deltaTime()));
        if (Animator* a = oniAnim.get()) a->SetBool("isWalking", true);
        return;
    }
    if (canAttack && !isAttacking) OniCalmAttack();
}

void OniBoss::OniCalmAttack() {
    Log::Info("Oni Preparing Attack");
    // Both flags stay this way until DeactivateAttackCol restores them, so the slash animation
    // must raise that event or the Oni neither walks nor strikes again.
    canAttack = false;
    isAttacking = true;
    if (AudioSource* voice = oniAudio.get()) voice->PlayOneShot(oniSwordClip);
    if (Animator* a = oniAnim.get()) {
        a->SetBool("isWalking", false);
        a->SetTrigger("NormalAttack");
    }
    SetTrail(true);
    // Set for each slash because a charge leaves the damage at 50.
    currentDamage = 35;
}

void OniBoss::ActivateAttackCol() {
    Log::Info("Oni Attack");
    if (GameObject* sword = attackCol.get()) sword->SetActive(true);
}

void OniBoss::DeactivateAttackCol() {
    Log::Info("Attack finished");
    SetTrail(false);
    if (GameObject* sword = attackCol.get()) sword->SetActive(false);
    canAttack = true;
    isAttacking = false;
}

void OniBoss::InitOniMadAttack() {
    // A tick that falls during a slash or a charge is dropped, not queued; the next chance comes
    // one interval later.
    if (isAttacking || !canAttack) return;
    // Keeps OniCalmBehaviour, which runs earlier in the frame than ChargeAttack, from starting a
    // slash before the charge has set isAttacking.
    canAttack = false;
    walkSpeed = 6;
    if (Transform* target = player.get()) lastPlayerPos = target->position();
    madAttackActive = true;
    // One cry as the charge sets off.
    if (AudioSource* voice = oniAudio.get()) voice->PlayOneShot(oniScreamClip);
}

void OniBoss::ChargeAttack() {
    isAttacking = true;
    currentDamage = 50;
    MoveTo(transform().position() + transform().forward() * (walkSpeed * Time::deltaTime()));
    if (Animator* a = oniAnim.get()) a->SetBool("ChargeAttack", true);
    // The flag comes from OnTriggerEnter, so the charge ends on the first Update after the
    // contact.
    if (oniHitWall) EndChargeAttack();
}

void OniBoss::EndChargeAttack() {
    if (Animator* a = oniAnim.get()) a->SetBool("ChargeAttack", false);
    walkSpeed = 3;
    madAttackActive = false;
    canAttack = true;
    isAttacking = false;
    // Left set, it would end the next charge on its first frame.
    oniHitWall = false;
}

void OniBoss::FloorAttack() {
    transform().SetRotation(Euler({0, 180, 0}));
    OniFloorController* tiles = floor.get();
    if (!tiles || tiles->tilesAvailable.empty() || bossIsDead) return;
    // This is a position in tilesAvailable, not a tile number: with {0, 2, 5} left, a draw of 1
    // means tile 2.
    currentTileIndex = Random::RangeInt(0, static_cast<int>(tiles->tilesAvailable.size()));
    StartCoroutine(FloorAttackSequence());
}

// Counted from the first smoke, the tile lights up at 0.5 s, the afterimage starts at 0.9 s, the
// Oni arrives at 1 s and leaps at 3 s.
Routine OniBoss::FloorAttackSequence() {
    co_await Wait::NextFrame();
    if (ParticleSystem* smoke = smokeOut.get()) {
        smoke->transform().SetPosition(transform().position());
        smoke->Play();
    }
    co_await Wait::Seconds(0.5f);
    OniFloorController* tiles = floor.get();
    // The list may have shrunk during the wait, so the index is checked again before use.
    if (!tiles || currentTileIndex >= static_cast<int>(tiles->tilesAvailable.size())) co_return;
    const int target = tiles->tilesAvailable[static_cast<size_t>(currentTileIndex)];
    Transform* centre = TilePosition(target);
    if (!centre) co_return;
    if (ParticleSystem* smoke = smokeIn.get()) {
        smoke->transform().SetPosition(centre->position());
        smoke->Play();
    }
    // The struck tile glows from the Oni's arrival to its fall.
    tiles->MarkTile(target, true);
    co_await Wait::Seconds(0.5f - kAfterimageLead);
    LeaveAfterimage();
    co_await Wait::Seconds(kAfterimageLead);
    MoveTo(centre->position());
    co_await Wait::Seconds(2);
    if (AudioSource* voice = oniAudio.get()) voice->PlayOneShot(oniSwordClip);
    if (Animator* a = oniAnim.get()) a->SetTrigger("StrongAttack");
    SetTrail(true);
    if (Rigidbody* body = oniBody.get()) body->AddForce(Vec3{0, 5000, 0}, ForceMode::Impulse);
}

void OniBoss::FloorDestruction() {
    SetTrail(false);
    if (AudioSource* voice = oniAudio.get()) voice->PlayOneShot(floorDestructionClip);
    OniFloorController* tiles = floor.get();
    if (tiles && currentTileIndex < static_cast<int>(tiles->tilesAvailable.size())) {
        // Destroying the tile takes it off the list, after which the same index means another
        // tile: striking position 1 of {0, 2, 5} leaves {0, 5}, where 1 is tile 5.
        // LeaveDestructedTile therefore draws afresh.
        tiles->DestroyFloorTile(tiles->tilesAvailable[static_cast<size_t>(currentTileIndex)]);
    }
    StartCoroutine(LeaveDestructedTile());
}

// The waits add up to 2.25 s, so the Oni is away before the struck tile falls at 3 s. That tile is
// already off the list and cannot be drawn, and with no tile left the Oni stays where it is.
Routine OniBoss::LeaveDestructedTile() {
    co_await Wait::Seconds(0.75f);
    if (ParticleSystem* smoke = smokeOut.get()) {
        smoke->transform().SetPosition(transform().position());
        smoke->Play();
    }
    co_await Wait::Seconds(1);
    OniFloorController* tiles = floor.get();
    if (!tiles || tiles->tilesAvailable.empty()) co_return;
    currentTileIndex = Random::RangeInt(0, static_cast<int>(tiles->tilesAvailable.size()));
    Transform* centre = TilePosition(tiles->tilesAvailable[static_cast<size_t>(currentTileIndex)]);
    if (!centre) co_return;
    if (ParticleSystem* smoke = smokeIn.get()) {
        smoke->transform().SetPosition(centre->position());
        smoke->Play();
    }
    co_await Wait::Seconds(0.5f - kAfterimageLead);
    LeaveAfterimage();
    co_await Wait::Seconds(kAfterimageLead);
    MoveTo(centre->position());
}

void OniBoss::LeaveAfterimage() {
    if (BakedMeshEmitter* ghost = vanishAfterimage.get()) ghost->StartEmitOnce();
}

void OniBoss::ArmorDestruction() {
    // The tests are independent, so one heavy loss can break several pieces in the same frame.
    // With a maximum of 3150, a drop from 1300 to 300 passes the 40, 30 and 10 % marks together
    // and also starts the collapse. Piece 2 is absent here because it goes when the second phase
    // starts.
    if (bossLife <= armor_01_life && !armor01Out) {
        armor01Out = true;
        if (GameObject* piece = oniArmor[0].get()) piece->SetActive(false);
        PlayArmorEffect(2);
        PlayArmorEffect(3);
    }
    if (bossLife <= armor_02_life && !armor02Out) {
        armor02Out = true;
        if (GameObject* piece = oniArmor[1].get()) piece->SetActive(false);
        PlayArmorEffect(4);
        PlayArmorEffect(5);
    }
    if (bossLife <= armor_04_life) {
        if (!armor04Out) {
            armor04Out = true;
            if (GameObject* piece = oniArmor[3].get()) piece->SetActive(false);
            PlayArmorEffect(1);
        }
        if (!almostDead) OniAlmostDead();
    }
}

void OniBoss::OniAlmostDead() {
    almostDead = true;
    if (Animator* a = oniAnim.get()) a->SetTrigger("AlmostDead");
    StopVelocity();
    CancelInvoke();
    StopAllCoroutines();
    HideRoom(false);
    if (OniFloorController* tiles = floor.get()) {
        // Stopping the coroutines can cut off a strike that has already lit its tile, so the marks
        // are cleared over the whole floor.
        for (int i = 0; i < static_cast<int>(tiles->floorTiles.size()); ++i) tiles->MarkTile(i, false);
    }
    Singleton::Instance().SetIsInOniRoom(false);
}

void OniBoss::OniDies() {
    Singleton::Instance().SetIsInOniRoom(false);
    Log::Info("Oni IS DEAD!!");
    SetTrail(false);
    CancelInvoke();
    StopAllCoroutines();
    bossIsDead = true;
    if (ParticleSystem* blood = bloodEffect.get()) blood->Play();
    if (AudioSource* voice = oniAudio.get()) voice->PlayOneShot(oniDeadClip);
    if (Animator* a = oniAnim.get()) a->SetTrigger("Dead");
    // A last blow from above the collapse skips it: the room still comes back, so the way out
    // stands on a floor.
    if (!almostDead) HideRoom(false);
    // The fallen Oni neither blocks the way to its portal nor hurts.
    SetColliders(gameObject(), false);
    // Started after StopAllCoroutines, which would otherwise cancel the portal as well.
    StartCoroutine(ShowPortal(kPortalDelay));
}

void OniBoss::CheckIfPlayerFall() {
    Transform* target = player.get();
    if (target && target->position().y < kFallHeight && !playerFalled) bossPhase = 5;
}

void OniBoss::StopVelocity() {
    // A kinematic body is not driven by its velocity, so it is left alone.
    if (Rigidbody* body = oniBody.get(); body && !body->isKinematic()) body->SetVelocity({0, 0, 0});
}

void OniBoss::SetTrail(bool emitting) {
    if (TrailRenderer* trail = nodachiTrail.get()) trail->emitting = emitting;
}

void OniBoss::MoveTo(const Vec3& position) {
    // Sets the position outright, with no test for what lies in between; a charge learns of a wall
    // from OnTriggerEnter instead.
    transform().SetPosition(position);
}

void OniBoss::PlayArmorEffect(int index) {
    const auto i = static_cast<size_t>(index);
    if (ParticleSystem* p = i < armorEffects.size() ? armorEffects[i].get() : nullptr) p->Play();
}

void OniBoss::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(MyTags::BULLET_TAG)) return;
    // Just the life changes here; ArmorDestruction compares it with its thresholds when the third
    // phase next updates.
    bossLife -= BulletDamage(*collision.gameObject);
}

void OniBoss::OnTriggerEnter(Collider& other) {
    // The player, its hit box or a limb: anything of the player's body.
    const bool playerPart = other.gameObject().GetComponentInParent<PlayerMovement>() != nullptr;
    // The player and bullets do not stop a charge, so the Oni runs on through the player. Once it
    // is almost dead, the player's body counts as an obstacle too.
    if (madAttackActive && (!playerPart || almostDead) && !other.gameObject().CompareTag(MyTags::BULLET_TAG)) {
        oniHitWall = true;
    }
    if (almostDead || bossIsDead) return;
    GameObject& struck = other.gameObject();
    // Limbs without the player tag count as the player's body above but deal no hit here.
    if (!struck.CompareTag(MyTags::PLAYER_TAG)) return;
    IDamageable* victim = struck.GetComponentInParent<IDamageable>();
    if (!victim) return;
    // The damage is whatever the latest attack set: 35 for a slash, 50 for a charge.
    victim->Hurt(currentDamage);
    victim->EnableKnockback(ArenaPush(struck.transform().position()), kPushTime, kPushForce);
}

}  // namespace rezo

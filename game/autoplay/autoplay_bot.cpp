#include "game/autoplay/autoplay_bot.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/autoplay/bot_senses.h"
#include "game/bosses/boss.h"
#include "game/bosses/golden_egg_script.h"
#include "game/core/my_tags.h"
#include "game/core/singleton.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialog_manager.h"
#include "game/dungeon/arena_portal.h"
#include "game/dungeon/hall_generator.h"
#include "game/dungeon/module.h"
#include "game/core/pasiva.h"
#include "game/enemies/collect_improves.h"
#include "game/enemies/enemy.h"
#include "game/enemies/life_orb_script.h"
#include "game/flow/beta_end_script.h"
#include "game/flow/scene_loader.h"
#include "game/player/bullet.h"
#include "game/player/bullet_behavior.h"
#include "game/player/change_weapon.h"
#include "game/player/passive_pickup.h"
#include "game/player/player_movement.h"
#include "game/player/shoot_script.h"
#include "game/roster/boss_roster.h"
#include "game/roster/enemy_roster.h"
#include "game/scenes/menu_scene.h"
#include "game/ui/menu_focus.h"
#include "game/ui/pop_up_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rezo {
namespace {

using namespace bot;

// How far the bot sees an enemy (when no wall is in between), a boss in its arena, and the
// speed it leads its aim by: the slowest of the player's guns' bullets.
constexpr float kSightRange = 22.0f;
constexpr float kBossSightRange = 34.0f;
constexpr float kBulletSpeed = 12.0f;
// The distance it keeps from a kind that strikes up close (each kind's own is in the roster).
constexpr float kMeleeKeepAway = kCloseFighterTactic.keep;
// Faster than this between two frames is a jump, not a run.
constexpr float kTeleportSpeed = 15.0f;
// A dash spares the player for a fifth of a second and can follow the last one as soon.
constexpr double kDashEvery = 0.2;
// A dash of the evasion lands no nearer a boss's centre than this.
constexpr float kEvadeNear = 8.0f;
// Standing this near its shelter, it has reached it.
constexpr float kShelterReached = 0.8f;
// In its shelter, a shot due this soon turns it away from the foe, and this soon it dashes.
constexpr float kShelterTurnAhead = 0.6f;
constexpr float kShelterDashAhead = 0.25f;
// How far it looks for ground to step onto when the ground underfoot is going.
constexpr float kEscapeReach = 12.0f;
// How far ahead of a walk it looks for a hazard.
constexpr float kHazardLook = 1.3f;
// Within this distance it swings its melee weapon as well.
constexpr float kSwingReach = 2.2f;
constexpr double kSwingEvery = 1.2;
// A target whose life has not gone down in this long is one its shots do not reach: it walks
// up to it; after the second span it leaves that one alone for a while.
constexpr double kNoHarmSeconds = 5.0;
constexpr double kGiveUpSeconds = 25.0;
constexpr double kIgnoreSeconds = 30.0;
constexpr float kCloseIn = 2.5f;
// A kind that strikes up close is never walked up to nearer than this.
constexpr float kCloseInOnStriker = 4.5f;
// A target taken up again after this long on others starts a fresh span.
constexpr double kRetargetSeconds = 1.0;
// A bullet that will pass closer than this within the look-ahead is dodged with a dash.
constexpr float kDodgeRadius = 1.1f;
constexpr float kDodgeLookAhead = 0.35f;
// How far a dash carries the player, and a boss's reach around its centre.
constexpr float kDashReach = 5.0f;
constexpr float kBossBody = 8.0f;
// Standing this close to a room's centre counts as having been in it.
constexpr float kRoomReached = 4.0f;
// Hurt below this share of its life, it goes for life orbs.
constexpr float kHurtShare = 0.75f;
// A bullet that flies less far than this falls short of the distance it fights from.
constexpr float kShortReach = 12.0f;
// How far it goes for a pickup worth taking (a weapon, a passive, a life improvement), and how
// near counts as having walked over it.
constexpr float kPickupRange = 22.0f;
constexpr float kPickupReached = 0.8f;
// How far it goes for a life orb it sees.
constexpr float kOrbRange = 30.0f;
// A melee kind this near is about to strike.
constexpr float kStrikeReach = 2.8f;
// Less than a metre of progress in this long while walking means it is stuck.
constexpr double kStuckSeconds = 3.0;
// A goal it got stuck on is left alone this long.
constexpr double kSkipSeconds = 20.0;
// Standing at a way out this long with nothing happening: a dead end; T for the tutorial,
// whose end leads back to the menu.
constexpr double kDeadEndSeconds = 15.0;
// In a menu, a press of Enter every this many frames.
constexpr int kMenuPressFrames = 30;

// Looking through every object of the scene for each kind costs more than the rest of the bot;
// the census gathers them a few times a second (inactive ones too: a pooled bullet or a room's
// waiting enemies are known before they show) and each frame reads the ones now shown.
// The kinds that come and go (drops, bullets from pools made as enemies wake) once a second, the
// rest (rooms, enemies, bosses, menus) every three.
constexpr int kCensusFrames = 30;
constexpr int kFullCensusFrames = 90;
// A fight's step shuns ground with walls this near, by this much for each way they close.
constexpr float kOpenReach = 3.5f;
constexpr float kCornerCost = 0.5f;
// A fight's step is chosen anew every this many frames (a tenth of a second), held between.
constexpr int kStepFrames = 3;

template <class T>
std::vector<Ref<T>> Gather() {
    std::vector<Ref<T>> out;
    for (T* c : FindObjectsOfType<T>(true)) out.emplace_back(*c);
    return out;
}

template <class T>
std::vector<T*> Shown(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    for (const Ref<T>& r : list) {
        if (T* c = r.get(); c && c->gameObject().activeInHierarchy()) out.push_back(c);
    }
    return out;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
}

bool InSight(const Vec3& eye, const Vec3& at, float range) {
    return FlatDistance(eye, at) <= range && !Physics::Linecast(eye, at, Walls());
}

bool StrikesUpClose(EnemyKind kind) { return EnemyRosterEntryOf(kind).tactic.strikesUpClose; }

// An enemy fights on until it dies, whatever its bar shows: a burn or a poison can take its life
// to nothing without killing it, and the next hit does.
bool StillFights(const Enemy& e) { return !e.die && e.gameObject().CompareTag("Enemy"); }

// A room's centre on its floor.
Vec3 RoomCentre(const Module& m) {
    Vec3 p = m.colliderTransform ? m.colliderTransform->position() : m.transform().position();
    p.y = m.transform().position().y;
    return p;
}

// Where the floor leads on, once it shows: a boss's win orb or portal first, then the end pad.
GameObject* WayOut(const std::vector<Ref<GameObject>>& winOrbs, const std::vector<Boss*>& bosses,
                   const std::vector<BetaEndScript*>& ends, bool& bossWay) {
    bossWay = true;
    for (const Ref<GameObject>& o : winOrbs) {
        if (GameObject* orb = o.get(); orb && orb->activeInHierarchy()) return orb;
    }
    for (Boss* b : bosses) {
        if (GameObject* p = b->portal.get(); p && p->activeInHierarchy()) return p;
    }
    bossWay = false;
    for (BetaEndScript* end : ends) return &end->gameObject();
    return nullptr;
}

// A dash jumps ahead the way the player faces: only where it lands on the ground, clear of a
// boss's body (landing in one pushes the player through the floor).
// The bosses in the scene, for the dash's check (set from the census each frame).
std::vector<Boss*> gBosses;

// Where the awake kinds that strike up close stand (set from what the bot watches each frame):
// a dash never lands within their reach.
std::vector<Vec3> gStrikers;
constexpr float kStrikerLandClear = 3.5f;

// `besideBoss`: a dash off a boss's path, which may land near its body.
bool DashLandsClear(const Vec3& from, const Vec3& facing, bool besideBoss = false) {
    const Vec3 flat = Normalized(Vec3(facing.x, 0, facing.z));
    for (float along : {kDashReach * 0.5f, kDashReach}) {
        if (!Standable(from + flat * along)) return false;
    }
    const Vec3 land = from + flat * kDashReach;
    // A wall ahead cuts the dash short.
    if (Physics::Linecast(from, land, Walls())) return false;
    for (const Vec3& striker : gStrikers) {
        if (FlatDistance(striker, land) < kStrikerLandClear) return false;
    }
    if (besideBoss) return true;
    for (Boss* b : gBosses) {
        if (FlatDistance(b->transform().position(), land) < kBossBody) return false;
    }
    return true;
}

// The speed of the held gun's bullets, as its shots show it.
float GunBulletSpeed(const GameObject& player) {
    if (const ShootScript* gun = player.GetComponent<ShootScript>()) {
        if (const BulletBehavior* b = gun->bulletBehavior.get(); b && b->bullet && b->bullet->speed > 1) return b->bullet->speed;
    }
    return kBulletSpeed;
}

// Rooms in the order the bot makes for them: a treasure room first, then the way on (the boss's
// arena, the floor's end room), then the others it passes.
int RoomRank(const GameObject& room) {
    if (room.CompareTag(MyTags::TREASURE_ROOM_TAG)) return 0;
    if (room.tag().rfind(MyTags::BOSS_ROOM_TAG, 0) == 0 || room.CompareTag(MyTags::EXIT_ROOM_TAG)) return 1;
    for (const BetaEndScript* end : room.GetComponentsInChildren<BetaEndScript>()) {
        if (end) return 1;
    }
    return 2;
}

// The nearest ground to stand on within `reach`, when the ground underfoot is going (a tile
// glowing before its fall, a floor taken away).
// Of the nearest ones, the one most along `prefer` (the way it was already going), so that an
// escape keeps its heading from frame to frame instead of turning back into the hazard.
bool NearestStandable(const Vec3& me, float reach, const Vec2& prefer, Vec3& out) {
    for (float r = 1.5f; r <= reach; r += 1.5f) {
        float best = -std::numeric_limits<float>::max();
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / 16;
            const Vec3 p = me + Vec3(std::cos(a), 0, std::sin(a)) * r;
            // A step beyond too, so it lands well inside.
            if (!Standable(p) || !Standable(me + Vec3(std::cos(a), 0, std::sin(a)) * (r + 1.0f))) continue;
            if (Physics::Linecast(me, p, Walls())) continue;
            if (const float along = Dot(Vec2(std::cos(a), std::sin(a)), prefer); along > best) {
                best = along;
                out = p;
            }
        }
        if (best > -std::numeric_limits<float>::max()) return true;
    }
    return false;
}

// What a bullet type is worth to the bot: its damage (less for one that falls short of the
// distance it fights from), and a little for each effect, most for those that heal it or hold a
// foe still.
float BulletWorth(const Bullet& b) {
    float worth = b.damage;
    if (b.speed * b.lifeTime < kShortReach) worth *= 0.6f;
    if (b.lifeAbsortionBullet) worth += 4;
    if (b.freezeBullet) worth += 3;
    if (b.electricBullet) worth += 2;
    if (b.bulletPoisoned || b.fireBullet) worth += 1;
    return worth;
}

// A passive slot still empty, and this passive not held yet.
bool PassiveWanted(const Pasiva* pasiva) {
    if (!pasiva || pasiva->numEffect < 1 || pasiva->numEffect > 5) return false;
    const Singleton& run = Singleton::Instance();
    bool free = false;
    for (int i = 0; i < Singleton::kPassiveSlots; ++i) {
        const Pasiva* held = run.GetListPasivas(i);
        if (held == pasiva) return false;
        if (!held || held->numEffect < 1 || held->numEffect > 5) free = true;
    }
    return free;
}

}  // namespace

struct AutoplayBot::Census {
    std::vector<Ref<Enemy>> enemies;
    std::vector<Ref<Boss>> bosses;
    std::vector<Ref<Module>> modules;
    std::vector<Ref<LifeOrbScript>> orbs;
    std::vector<Ref<BetaEndScript>> ends;
    std::vector<Ref<MenuFocus>> menus;
    std::vector<Ref<DIalogManager>> talks;
    std::vector<Ref<PopUpInfo>> popUps;
    std::vector<Ref<Rigidbody>> shots;  // the enemies' bullets
    std::vector<Ref<GameObject>> winOrbs;
    std::vector<Ref<GoldenEggScript>> eggs;
    std::vector<Ref<ArenaPortal>> eggPortals;
    std::vector<Ref<CollectImproves>> improvements;
    std::vector<Ref<ChangeWeapon>> weapons;
    std::vector<Ref<PassivePickup>> passives;
    int takenAt = -1000000, fullAt = -1000000;

    void Take(int frame) {
        takenAt = frame;
        orbs = Gather<LifeOrbScript>();
        static const int enemyBullets = LayerMask::NameToLayer("EnemyBullet");
        shots.clear();
        for (Rigidbody* body : FindObjectsOfType<Rigidbody>(true)) {
            if (body->gameObject().layer() == enemyBullets) shots.emplace_back(*body);
        }
        if (frame - fullAt < kFullCensusFrames) return;
        fullAt = frame;
        enemies = Gather<Enemy>();
        bosses = Gather<Boss>();
        modules = Gather<Module>();
        ends = Gather<BetaEndScript>();
        menus = Gather<MenuFocus>();
        talks = Gather<DIalogManager>();
        popUps = Gather<PopUpInfo>();
        eggs = Gather<GoldenEggScript>();
        eggPortals = Gather<ArenaPortal>();
        improvements = Gather<CollectImproves>();
        weapons = Gather<ChangeWeapon>();
        passives = Gather<PassivePickup>();
        winOrbs.clear();
        for (GameObject* o : GameObject::AllObjects(true)) {
            if (o->CompareTag("WinOrb")) winOrbs.emplace_back(*o);
        }
    }
};

std::string_view BotStateName(BotState state) {
    switch (state) {
        case BotState::None: return "";
        case BotState::Off: return "off";
        case BotState::Idle: return "idle";
        case BotState::Menu: return "menu";
        case BotState::Dialogue: return "dialogue";
        case BotState::Fight: return "fight";
        case BotState::Close: return "close";
        case BotState::Shelter: return "shelter";
        case BotState::Retreat: return "retreat";
        case BotState::Evade: return "evade";
        case BotState::Dodge: return "dodge";
        case BotState::Heal: return "heal";
        case BotState::Pickup: return "pickup";
        case BotState::Seek: return "seek";
        case BotState::Explore: return "explore";
        case BotState::Exit: return "exit";
        case BotState::Escape: return "escape";
        case BotState::Unstick: return "unstick";
    }
    return "";
}

void AutoplayBot::Begin() {
    playing_ = true;
    attract_ = false;
}

void AutoplayBot::BeginAttract() {
    if (playing_) return;
    playing_ = true;
    attract_ = true;
    decision_ = {BotState::Idle, "", ""};
}

void AutoplayBot::SceneUnloading(Scene&) {
    census_.reset();
    gBosses.clear();
    gStrikers.clear();
    seen_.clear();
    tactic_.reset();
    tacticFor_ = nullptr;
    visited_.clear();
    skipped_.clear();
    taken_.clear();
    exitSince_ = -1;
    if (playing_) decision_ = {BotState::Idle, "", ""};
}

bool AutoplayBot::PersonTouchedControls() const {
    // Read after the frame's updates, when every device and script has given its input; the keys
    // the bot holds are its own.
    return InputState::Get().deviceUsed(held_);
}

bool AutoplayBot::ReadDialogue() {
    for (const DIalogManager* manager : Shown(census_->talks)) {
        if (manager->npcDialog && manager->npcDialog->gameObject().activeInHierarchy()) return true;
    }
    for (const PopUpInfo* popUp : Shown(census_->popUps)) {
        if (popUp->popUpPanel && popUp->popUpPanel->activeInHierarchy()) return true;
    }
    return false;
}

void AutoplayBot::Press(Key key) {
    InputState::Get().SetKey(key, true);
    held_.push_back(key);
}

void AutoplayBot::PressMenu(const std::string& menu) {
    decision_ = {BotState::Menu, menu, ""};
    if (menu != lastMenu_) {
        lastMenu_ = menu;
        menuPresses_ = 0;
    }
    // Its focused button, the first of the panel (or the first still shown), once a second.
    if (frame_ % kMenuPressFrames == 0) {
        Press(Key::Enter);
        ++menuPresses_;
    }
}

bool AutoplayBot::Steer(const Vec3& from, const Vec3& to, Vec2& move) {
    std::vector<Vec3> corners;
    NavMeshHit start, end;
    if (!NavMesh::SamplePosition(from, start, 3.0f) || !NavMesh::SamplePosition(to, end, 6.0f)) return false;
    if (!NavMesh::CalculatePath(start.position, end.position, corners) || corners.empty()) return false;
    for (const Vec3& c : corners) {
        if (FlatDistance(c, from) > 0.4f) {
            move = Unit(Flat(c - from));
            return true;
        }
    }
    move = Unit(Flat(to - from));
    return true;
}

float AutoplayBot::ShotDueIn(const Vec3& me) const {
    float soonest = std::numeric_limits<float>::max();
    for (Rigidbody* body : Shown(census_->shots)) {
        const Vec2 rel = Flat(body->gameObject().transform().position() - me);
        const Vec2 v = Flat(body->velocity());
        const float speed2 = Dot(v, v);
        if (speed2 < 1e-3f) continue;
        const float t = -Dot(rel, v) / speed2;
        if (t > 0 && t < soonest && Length(rel + v * t) < kDodgeRadius) soonest = t;
    }
    return soonest;
}

bool AutoplayBot::FightStep(const Vec3& me, const std::vector<Threat>& threats, const Vec2& circle, const Anchor& anchor,
                            Vec2& move) {
    struct Shot {
        Vec3 at, velocity;
    };
    std::vector<Shot> shots;
    for (Rigidbody* body : Shown(census_->shots)) {
        const GameObject& b = body->gameObject();
        if (FlatDistance(b.transform().position(), me) > 10) continue;
        shots.push_back({b.transform().position(), body->velocity()});
    }
    constexpr int kDirections = 16;
    // Only worth the look while a foe that strikes up close is about.
    const bool crowded = std::any_of(gStrikers.begin(), gStrikers.end(),
                                     [&](const Vec3& striker) { return FlatDistance(striker, me) < kSightRange * 0.6f; });
    float best = -std::numeric_limits<float>::max();
    bool found = false;
    for (int k = 0; k < kDirections; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / kDirections;
        const Vec2 dir(std::cos(a), std::sin(a));
        const Vec3 step(dir.x, 0, dir.y);
        const Vec3 near = me + step * 1.2f, far = me + step * 2.6f;
        if (!Standable(near) || !Standable(far)) continue;
        if (Physics::Linecast(me, far, Walls())) continue;
        float score = 0.6f * Dot(dir, circle) + 0.4f * Dot(dir, lastMove_);
        // Away from an edge: a push from a blow carries a few metres.
        if (!Standable(me + step * 5.0f)) score -= 4.0f;
        // Out of corners and off walls, where a foe that walks up leaves no way past it.
        if (crowded) {
            for (int j = 0; j < 8; ++j) {
                const float b = static_cast<float>(j) * 6.2831853f / 8;
                if (Physics::Linecast(far, far + Vec3(std::cos(b), 0, std::sin(b)) * kOpenReach, Walls())) score -= kCornerCost;
            }
        }
        if (anchor.weight > 0) score -= anchor.weight * std::max(0.0f, FlatDistance(far, anchor.at) - anchor.radius);
        for (const Threat& t : threats) {
            const float d = FlatDistance(far, t.position);
            if (t.hazard) {
                if (d < t.keep) score -= 8.0f * (t.keep - d);
            } else if (t.repel) {
                if (d < t.keep) score -= 3.0f * (t.keep - d);
            } else {
                // Too close counts three times as much as too far.
                score -= d < t.keep ? 3.0f * (t.keep - d) : 0.5f * (d - t.keep);
            }
            if (t.charging) {
                // Off the charge's line.
                const Vec2 run = Unit(Flat(t.velocity));
                const Vec2 rel = Flat(far - t.position);
                const float ahead = Dot(rel, run);
                const float aside = std::fabs(rel.x * run.y - rel.y * run.x);
                if (ahead > 0 && aside < 2.5f) score -= 6.0f * (2.5f - aside);
            }
        }
        for (const Shot& s : shots) {
            const Vec2 v = Flat(s.velocity);
            const float speed2 = Dot(v, v);
            if (speed2 < 1e-3f) continue;
            const Vec2 rel = Flat(far - s.at);
            const float t = std::clamp(Dot(rel, v) / speed2, 0.0f, 1.0f);
            const float miss = Length(rel - v * t);
            if (miss < 1.5f) score -= 2.0f * (1.5f - miss);
        }
        if (score > best) {
            best = score;
            move = dir;
            found = true;
        }
    }
    return found;
}

void AutoplayBot::Evade(const Vec3& me, const Vec3& facing, const Vec3& from, float keep, double now, Vec2& aim) {
    // A dash goes the way the player faces, and the player turns only between dashes: it dashes
    // on the same way while that way lands clear, fast enough round the threat that a turning
    // ray falls behind, and turns (one frame, no dash) where it does not.
    const Vec2 ahead = Unit(Flat(facing));
    aim = ahead;
    // The last dash over: the player walks again (a dash pressed sooner is lost).
    if (now < dashedAt_ + kDashEvery || !Singleton::Instance().CanMove()) return;
    const Vec3 land = me + Vec3(ahead.x, 0, ahead.y) * kDashReach;
    if (DashLandsClear(me, facing) && FlatDistance(land, from) >= kEvadeNear) {
        InputState::Get().PressControl("dash");
        dashedAt_ = now;
        return;
    }
    const Vec2 out = Unit(Flat(me - from));
    const Vec2 across(-out.y, out.x);
    float best = -std::numeric_limits<float>::max();
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / 16;
        const Vec2 dir(std::cos(a), std::sin(a));
        const Vec3 step(dir.x, 0, dir.y);
        if (!DashLandsClear(me, step)) continue;
        // The longest run of dashes round the threat: across its line, at a middle distance.
        const Vec3 to = me + step * kDashReach;
        const float score = std::fabs(Dot(dir, across)) - 0.2f * std::fabs(FlatDistance(to, from) - keep) +
                            (DashLandsClear(to, step) ? 1.0f : 0.0f);
        if (score > best) {
            best = score;
            aim = dir;
        }
    }
}

GameObject* AutoplayBot::WantedPickup(const GameObject& player, const Vec3& me) {
    GameObject* best = nullptr;
    float nearest = kPickupRange;
    auto consider = [&](GameObject& o) {
        if (Contains(taken_, &o)) return;
        const float dist = FlatDistance(o.transform().position(), me);
        // Walked over: taken (or refused), never sought again.
        if (dist < kPickupReached) {
            taken_.emplace_back(o);
            return;
        }
        if (dist < nearest) {
            nearest = dist;
            best = &o;
        }
    };
    for (CollectImproves* improve : Shown(census_->improvements)) {
        if (improve->improve == 0) consider(improve->gameObject());
    }
    for (PassivePickup* passive : Shown(census_->passives)) {
        if (PassiveWanted(passive->pasiva)) consider(passive->gameObject());
    }
    const ShootScript* gun = player.GetComponent<ShootScript>();
    const BulletBehavior* bullets = gun ? gun->bulletBehavior.get() : nullptr;
    if (bullets && bullets->bullet) {
        const float held = BulletWorth(*bullets->bullet);
        for (ChangeWeapon* weapon : Shown(census_->weapons)) {
            const int type = weapon->actualBullet;
            if (type < 0 || type >= static_cast<int>(bullets->actualBullet.size()) || !bullets->actualBullet[type]) continue;
            if (BulletWorth(*bullets->actualBullet[type]) > held + 1.0f) consider(weapon->gameObject());
        }
    }
    return best;
}

BossTactic& AutoplayBot::TacticFor(Boss& boss) {
    if (!tactic_ || tacticFor_.get() != &boss.gameObject()) {
        tactic_ = BossRosterEntryOf(boss.Kind()).makeTactic();
        tacticFor_ = boss.gameObject();
    }
    return *tactic_;
}

AutoplayBot::Seen& AutoplayBot::Track(const GameObject& enemy, float life, double now) {
    const Vec3 p = enemy.transform().position();
    for (Seen& s : seen_) {
        if (s.enemy.get() != &enemy) continue;
        const double dt = now - s.time;
        if (dt > 1e-3) {
            const Vec3 v = (dt < 0.5) ? (p - s.position) / static_cast<float>(dt) : Vec3(0, 0, 0);
            // Smoothed over a few frames; a jump (a boss vanishing to another spot) is no speed.
            s.velocity = Length(Flat(v)) > kTeleportSpeed ? Vec3(0, 0, 0) : s.velocity * 0.6f + v * 0.4f;
            s.position = p;
            s.time = now;
        }
        if (life < s.life - 1e-3f) s.hurtAt = now;
        s.life = life;
        return s;
    }
    seen_.push_back({Ref<GameObject>(const_cast<GameObject&>(enemy)), p, Vec3(0, 0, 0), now, life, now, 0, -1e9});
    return seen_.back();
}

void AutoplayBot::AfterInvocations() {
    if (!attract_ || !playing_ || !PersonTouchedControls()) return;
    // A person is here: the game is theirs again, from the menu.
    InputState& input = InputState::Get();
    playing_ = attract_ = false;
    returning_ = true;
    decision_ = {};
    for (Key k : held_) input.SetKey(k, false);
    held_.clear();
    input.SetStick("move", Vec2(0, 0));
    input.SetStick("aim", Vec2(0, 0));
}

void AutoplayBot::PollInput() {
    if (!playing_ && !returning_) return;
    InputState& input = InputState::Get();
    if (returning_) {
        // Back to the menu once no scene is loading (a load under way would land after it).
        const SceneLoader* loader = SceneLoader::Find();
        if (!loader || !loader->operation) {
            returning_ = false;
            Time::SetTimeScale(1);
            SceneManager::Get().LoadScene(kMenuSceneName);
        }
        return;
    }
    ++frame_;
    input.SetStick("move", Vec2(0, 0));
    input.SetStick("aim", Vec2(0, 0));
    for (Key k : held_) input.SetKey(k, false);
    held_.clear();
    std::erase_if(seen_, [](const Seen& s) { return !s.enemy; });
    if (!census_) census_ = std::make_shared<Census>();
    if (frame_ - census_->takenAt >= kCensusFrames) census_->Take(frame_);
    gBosses = Shown(census_->bosses);

    // A conversation or pop-up: read on, a press every other frame.
    if (ReadDialogue()) {
        decision_ = {BotState::Dialogue, "", ""};
        if (frame_ % 2 == 0) Press(Key::Enter);
        return;
    }
    // A menu on screen (the game-over menu over a fallen player too): Enter on its focus.
    if (const std::vector<MenuFocus*> menus = Shown(census_->menus); !menus.empty()) {
        PressMenu(menus.front()->gameObject().name());
        return;
    }
    GameObject* player = GameObject::Find("Player");
    if (!player || !player->activeInHierarchy() || Singleton::Instance().LoadingScreenRunning()) {
        decision_ = {BotState::Idle, "", ""};
        // The first screen's "press any key".
        if (GameObject::Find("FirstScreen")) PressMenu("FirstScreen");
        return;
    }
    Play(*player, Time::unscaledTimeAsDouble());
}

void AutoplayBot::Play(GameObject& player, double now) {
    InputState& input = InputState::Get();
    const Vec3 me = player.transform().position();
    const Vec3 eye = me + Vec3(0, 1.0f, 0);
    Decision d{BotState::None, "", ""};
    Vec2 move(0, 0), aim(0, 0);
    goal_ = nullptr;

    // The nearest enemy in sight (a boss counts as one), leaving alone those its shots have
    // long failed to reach.
    GameObject* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    // How an ordinary target is fought (a boss's tactic is its own).
    const EnemyTactic* targetTactic = nullptr;
    float targetLife = 0;
    auto consider = [&](GameObject& o, float life, const EnemyTactic* tactic, float range) {
        const Vec3 p = o.transform().position();
        const float dist = FlatDistance(p, me);
        if (dist >= nearest || !InSight(eye, p + Vec3(0, 1.0f, 0), range)) return;
        for (const Seen& s : seen_) {
            if (s.enemy.get() == &o && s.ignoredUntil > now) return;
        }
        nearest = dist;
        target = &o;
        targetTactic = tactic;
        targetLife = life;
    };
    const std::vector<Enemy*> enemies = Shown(census_->enemies);
    // Every awake enemy near is watched, in sight or not (the room is all on screen): where it
    // goes and how fast, so that the ones it is not aiming at are kept away from as well.
    gStrikers.clear();
    for (Enemy* e : enemies) {
        if (StillFights(*e) && FlatDistance(e->transform().position(), me) < kSightRange) {
            Track(e->gameObject(), e->life, now);
            if (StrikesUpClose(e->kind)) gStrikers.push_back(e->transform().position());
        }
    }
    for (Enemy* e : enemies) {
        GameObject& o = e->gameObject();
        if (StillFights(*e)) consider(o, e->life, &EnemyRosterEntryOf(e->kind).tactic, kSightRange);
    }
    // A golden egg is shot like an enemy that stays put.
    for (GoldenEggScript* egg : Shown(census_->eggs)) {
        if (!egg->eggDestroyed && egg->eggLife > 0) consider(egg->gameObject(), egg->eggLife, &kShooterTactic, kSightRange);
    }
    Boss* boss = nullptr;
    for (Boss* b : gBosses) {
        // A boss is fought in its arena, once its fight is on (the doors shut behind the
        // player); before that the bot walks in like any room.
        if (b->bossLife <= 0 || b->bossIsDead || !b->PlayerInRoom()) continue;
        // A collapsed Oni no longer fights; its life still falls to shots.
        consider(b->gameObject(), b->bossLife, nullptr, kBossSightRange);
        if (target == &b->gameObject()) boss = b;
    }
    if (target && target != (boss ? &boss->gameObject() : nullptr)) boss = nullptr;
    // The boss whose fight is on around the bot, whatever it aims at.
    Boss* arenaBoss = nullptr;
    for (Boss* b : gBosses) {
        if (b->PlayerInRoom() && !b->bossIsDead && b->bossLife > 0) arenaBoss = b;
    }

    if (target) {
        Seen& seen = Track(*target, targetLife, now);
        // Taken up again after a while on others: its shots get a fresh span to reach it.
        if (now - seen.targetedAt > kRetargetSeconds) seen.hurtAt = now;
        seen.targetedAt = now;
        const double unharmed = now - seen.hurtAt;
        if (unharmed > kGiveUpSeconds && !boss) {
            seen.ignoredUntil = now + kIgnoreSeconds;
            seen.hurtAt = now;
        }
        // What the boss's own tactic makes of the fight; an ordinary enemy is kept at its kind's
        // distance.
        FightPlan plan;
        plan.aimAt = target->transform().position();
        if (boss) {
            TacticFor(*boss).Plan({*boss, me, seen.velocity, frame_, now}, plan);
        } else {
            // A target its shots do not reach is walked up to.
            const bool striker = targetTactic && targetTactic->strikesUpClose;
            const float keep = unharmed > kNoHarmSeconds ? (striker ? kCloseInOnStriker : kCloseIn)
                                                         : targetTactic ? targetTactic->keep : kShooterTactic.keep;
            plan.threats.push_back({plan.aimAt, seen.velocity, keep, false});
            // Fighting the boss's helpers (the PC boss's arms), the boss's own hazards still
            // count: the places its tactic keeps off, and its dash out of them.
            if (arenaBoss) {
                FightPlan around;
                around.aimAt = arenaBoss->transform().position();
                TacticFor(*arenaBoss).Plan({*arenaBoss, me, Vec3(0, 0, 0), frame_}, around);
                for (const Threat& t : around.threats) {
                    if (t.hazard) plan.threats.push_back(t);
                }
                if (around.evade) {
                    plan.evade = true;
                    plan.evadeKeep = around.evadeKeep;
                }
            }
        }
        std::vector<Threat>& threats = plan.threats;
        const Vec3& p = plan.aimAt;
        // The other melee kinds near push it away as well (only being too near them counts).
        for (const Seen& s : seen_) {
            const GameObject* o = s.enemy.get();
            if (!o || o == target || now - s.time > 0.5 || FlatDistance(s.position, me) > kMeleeKeepAway * 1.5f) continue;
            if (const Enemy* e = o->GetComponent<Enemy>(); e && StillFights(*e) && StrikesUpClose(e->kind)) {
                Threat t{s.position, s.velocity, kMeleeKeepAway, false};
                t.repel = true;
                threats.push_back(t);
            }
        }
        const float lead = nearest / GunBulletSpeed(player);
        if (!plan.hold) aim = Unit(Flat(p + seen.velocity * lead - me));
        const Vec2 toward = Unit(Flat(target->transform().position() - me));
        // Turn round the target, the other way now and then.
        const float turn = (static_cast<int>(now / 3.0) % 2 == 0) ? 1.0f : -1.0f;
        const Vec2 circle = Vec2(-toward.y, toward.x) * turn;
        const bool closing = !boss && unharmed > kNoHarmSeconds;
        if (plan.sheltering) {
            const Vec3& shelter = plan.shelter;
            const float away = FlatDistance(shelter, me);
            if (away < kShelterReached) {
                move = Vec2(0, 0);
                d.state = BotState::Shelter;
                // A shot coming: turned away from the foe, and a dash when it is about to hit (a
                // moment in which nothing hurts; outwards, so it lands no nearer, or the wall
                // behind cuts it short).
                if (const float in = ShotDueIn(me); in < kShelterTurnAhead) {
                    const Vec2 out = Unit(Flat(me - target->transform().position()));
                    aim = out;
                    const Vec2 facing = Unit(Flat(player.transform().forward()));
                    if (in < kShelterDashAhead && Dot(facing, out) > 0.8f && now > dashedAt_ + kDashEvery) {
                        input.PressControl("dash");
                        dashedAt_ = now;
                    }
                }
            } else {
                if (!Steer(me, shelter, move)) move = Unit(Flat(shelter - me));
                d.state = BotState::Retreat;
                // Dashes on towards it while the way ahead lands clear; otherwise walks, facing it.
                const Vec3 facing = player.transform().forward();
                if (away > kDashReach && Dot(Unit(Flat(facing)), move) > 0.9f && DashLandsClear(me, facing) &&
                    now > dashedAt_ + kDashEvery && Singleton::Instance().CanMove()) {
                    input.PressControl("dash");
                    dashedAt_ = now;
                }
                aim = move;
            }
        } else if (closing && nearest > (targetTactic && targetTactic->strikesUpClose ? kCloseInOnStriker : kCloseIn) + 1.0f &&
                   Steer(me, target->transform().position(), move)) {
            d.state = BotState::Close;
        } else if (frame_ - stepAt_ < kStepFrames) {
            move = step_;
        } else {
            if (!FightStep(me, threats, circle, plan.anchor, move)) move = Vec2(0, 0);
            step_ = move;
            stepAt_ = frame_;
        }
        if (d.state == BotState::None) d.state = BotState::Fight;
        if (plan.dodgeLine) {
            // Off the line it is about to sweep, to the nearer side (the other where that one is
            // closed), walking, and in a dash once turned that way (a moment in which nothing
            // hurts).
            const Vec2 along = Unit(Flat(plan.lineAlong));
            const Vec2 rel = Flat(me - plan.lineFrom);
            const float ahead = Dot(rel, along);
            Vec2 side = rel - along * ahead;
            const float aside = Length(side);
            if (ahead > -2.0f && aside < plan.lineHalfWidth) {
                side = aside > 0.2f ? side / aside : Vec2(-along.y, along.x);
                const Vec3 step = me + Vec3(side.x, 0, side.y) * 2.5f;
                if (!Standable(step) || Physics::Linecast(me, step, Walls())) side = Vec2(-side.x, -side.y);
                aim = side;
            }
            // Only turned that way while the line may still swing round.
            if (ahead > -2.0f && aside < plan.lineHalfWidth && !plan.braceOnly) {
                move = side;
                const Vec2 facing = Unit(Flat(player.transform().forward()));
                if (Dot(facing, side) > 0.85f && now > dashedAt_ + kDashEvery && Singleton::Instance().CanMove() &&
                    DashLandsClear(me, Vec3(side.x, 0, side.y), true)) {
                    input.PressControl("dash");
                    dashedAt_ = now;
                }
                d.state = BotState::Dodge;
            }
        }
        if (plan.evade) {
            Evade(me, player.transform().forward(), target->transform().position(), plan.evadeKeep, now, aim);
            d.state = BotState::Evade;
        } else if (!boss) {
            // A melee kind about to strike: away in a dash (a moment in which nothing hurts),
            // turned to one frame and dashed the next.
            const Vec3* striker = nullptr;
            float closest = kStrikeReach;
            for (const Seen& s : seen_) {
                const GameObject* o = s.enemy.get();
                if (!o || now - s.time > 0.2) continue;
                const Enemy* e = o->GetComponent<Enemy>();
                if (!e || !StillFights(*e) || !StrikesUpClose(e->kind)) continue;
                if (const float dist = FlatDistance(s.position, me); dist < closest) {
                    closest = dist;
                    striker = &s.position;
                }
            }
            const Vec3 facing3 = player.transform().forward();
            const Vec2 facing = Unit(Flat(facing3));
            if (striker && now > dashedAt_ + kDashEvery && Dot(facing, Unit(Flat(me - *striker))) > 0.5f &&
                DashLandsClear(me, facing3)) {
                // Already facing away (turned last frame, or held by a blow): off at once.
                aim = facing;
                input.PressControl("dash");
                dashedAt_ = now;
                awayPlanned_ = false;
                d.state = BotState::Dodge;
            } else if (striker && now > dashedAt_ + kDashEvery && Singleton::Instance().CanMove()) {
                // Turned this frame to the way that lands clear, dashed the next.
                const Vec2 away = Unit(Flat(me - *striker));
                float best = -std::numeric_limits<float>::max();
                awayPlanned_ = false;
                for (int k = 0; k < 16; ++k) {
                    const float a = static_cast<float>(k) * 6.2831853f / 16;
                    const Vec2 dir(std::cos(a), std::sin(a));
                    if (Dot(dir, away) < 0.2f || !DashLandsClear(me, Vec3(dir.x, 0, dir.y))) continue;
                    if (const float score = Dot(dir, away); score > best) {
                        best = score;
                        awayDir_ = dir;
                        awayPlanned_ = true;
                    }
                }
                if (awayPlanned_) aim = awayDir_;
                d.state = BotState::Dodge;
            } else if (!striker) {
                awayPlanned_ = false;
            }
        }
        // A swing holds the player still while it lasts, so one now and then, not every frame.
        if (nearest < kSwingReach && now > swungAt_ + kSwingEvery && !boss) {
            input.PressControl("melee");
            swungAt_ = now;
        }
        d.goal = d.target = target->name();
    } else {
        const PlayerMovement* pm = player.GetComponent<PlayerMovement>();
        const float life = Singleton::Instance().PlayerLife();
        const float full = pm ? pm->vida : life;
        GameObject* goal = nullptr;
        bool bossWay = false;
        GameObject* out = WayOut(census_->winOrbs, gBosses, Shown(census_->ends), bossWay);
        // A beaten boss's way out is taken at once.
        if (out && bossWay) {
            goal = out;
            d.state = BotState::Exit;
        }
        // So is a broken egg's portal to a boss still to beat.
        if (!goal && std::any_of(gBosses.begin(), gBosses.end(), [](const Boss* b) { return !b->bossIsDead; })) {
            for (ArenaPortal* portal : Shown(census_->eggPortals)) {
                goal = &portal->gameObject();
                d.state = BotState::Exit;
                break;
            }
        }
        // Something worth taking on display near: the life improvement, a passive, a better
        // bullet.
        if (!goal) {
            if (GameObject* pickup = WantedPickup(player, me)) {
                goal = pickup;
                d.state = BotState::Pickup;
            }
        }
        if (!goal && full > 0 && life < full * kHurtShare) {
            float best = kOrbRange;
            for (LifeOrbScript* orb : Shown(census_->orbs)) {
                const float dist = FlatDistance(orb->transform().position(), me);
                if (dist < best) {
                    best = dist;
                    goal = &orb->gameObject();
                }
            }
            if (goal) d.state = BotState::Heal;
        }
        // A woken enemy near but out of sight (behind a pillar of the room it keeps shut) is
        // sought out before any other room.
        if (!goal) {
            float best = kSightRange;
            for (Enemy* e : enemies) {
                const float dist = FlatDistance(e->transform().position(), me);
                if (StillFights(*e) && dist < best) {
                    best = dist;
                    goal = &e->gameObject();
                }
            }
            if (goal) d.state = BotState::Seek;
        }
        if (now > skippedAt_ + kSkipSeconds) skipped_.clear();
        // The nearest room not yet stood in; once chosen, kept until reached or given up.
        if (!goal) {
            float best = std::numeric_limits<float>::max();
            int bestRank = 3;
            GameObject* kept = room_.get();
            for (Module* m : Shown(census_->modules)) {
                if (m->GetComponent<HallGenerator>()) continue;
                GameObject& room = m->gameObject();
                const Vec3 c = RoomCentre(*m);
                if (Contains(visited_, &room)) continue;
                if (FlatDistance(c, me) < kRoomReached) {
                    visited_.emplace_back(room);
                    ++roomsVisited_;
                    continue;
                }
                if (Contains(skipped_, &room)) continue;
                const int rank = RoomRank(room);
                const float dist = &room == kept ? 0.0f : FlatDistance(c, me);
                if (rank < bestRank || (rank == bestRank && dist < best)) {
                    best = dist;
                    bestRank = rank;
                    goal = &room;
                }
            }
            if (goal) d.state = BotState::Explore;
            room_ = goal ? Ref<GameObject>(*goal) : Ref<GameObject>();
        }
        // Every room seen (or the rest out of reach): the way out.
        if (!goal && out) {
            goal = out;
            d.state = BotState::Exit;
        }
        // Nothing left to walk to: an enemy it knows of but cannot see (a locked room's last
        // one) or the boss, else the rooms it skipped.
        if (!goal) {
            // The nearest enemy first: the one out of sight behind a pillar keeps its room shut.
            float best = std::numeric_limits<float>::max();
            for (Enemy* e : enemies) {
                const float dist = FlatDistance(e->transform().position(), me);
                if (StillFights(*e) && dist < best) {
                    best = dist;
                    goal = &e->gameObject();
                }
            }
            if (!goal) {
                for (Boss* b : gBosses) {
                    if (b->bossLife > 0 && !b->bossIsDead) goal = &b->gameObject();
                }
            }
            if (goal) d.state = BotState::Seek;
            else skipped_.clear();
        }
        if (goal) {
            Vec3 at = goal->transform().position();
            if (const Module* m = goal->GetComponent<Module>()) at = RoomCentre(*m);
            d.goal = goal->name();
            if (!Steer(me, at, move)) {
                move = Unit(Flat(at - me));
                if (d.state == BotState::Explore) {
                    skipped_.emplace_back(*goal);
                    skippedAt_ = now;
                }
            }
            goal_ = goal;
            aim = move;  // walking shoots ahead, as a player clearing the way would
        }
        // At a way out that leads nowhere (the last floor's end): the tutorial, then the menu.
        if (d.state == BotState::Exit && FlatDistance(goal->transform().position(), me) < 2.5f) {
            if (exitSince_ < 0) exitSince_ = now;
            if (now - exitSince_ > kDeadEndSeconds) {
                Press(Key::T);
                exitSince_ = -1;
            }
        } else {
            exitSince_ = -1;
        }
    }

    // A bullet about to hit: dash through it (not from a shelter: the dash goes the way it
    // aims, towards what it shelters from).
    for (Rigidbody* body : Shown(census_->shots)) {
        if (d.state == BotState::Shelter || d.state == BotState::Retreat) break;
        const GameObject& b = body->gameObject();
        const Vec3 rel = b.transform().position() - me;
        const Vec3 v = body->velocity();
        const float speed2 = v.x * v.x + v.z * v.z;
        if (speed2 < 1e-3f) continue;
        const float t = std::clamp(-(rel.x * v.x + rel.z * v.z) / speed2, 0.0f, kDodgeLookAhead);
        const Vec3 closest = rel + v * t;
        if (t > 0 && closest.x * closest.x + closest.z * closest.z < kDodgeRadius * kDodgeRadius &&
            DashLandsClear(me, player.transform().forward())) {
            input.PressControl("dash");
            if (d.state != BotState::Fight) d.state = BotState::Dodge;
            break;
        }
    }

    // A walk that would step into a hazard turns aside, the least way that is clear.
    if (Length(move) > 0.1f && Hazardous(me + Vec3(move.x, 0, move.y) * kHazardLook)) {
        for (float turn : {30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 135.0f, -135.0f}) {
            const float a = turn * 0.01745f;
            const Vec2 aside(move.x * std::cos(a) - move.y * std::sin(a), move.x * std::sin(a) + move.y * std::cos(a));
            if (!Hazardous(me + Vec3(aside.x, 0, aside.y) * kHazardLook)) {
                move = aside;
                break;
            }
        }
    }

    // The ground underfoot going (a glowing tile): off it first, to the nearest that stays.
    if (!Standable(me)) {
        Vec3 safe;
        if (NearestStandable(me, kEscapeReach, lastMove_, safe)) {
            move = Unit(Flat(safe - me));
            d.state = BotState::Escape;
        }
    }

    // Stuck against something: walk a while a way chosen from the frame count, onto ground.
    if (now < unstickUntil_) {
        move = unstickMove_;
        d.state = BotState::Unstick;
    } else if (Length(move) > 0.1f) {
        if (FlatDistance(me, progressFrom_) > 1.0f) {
            progressFrom_ = me;
            progressAt_ = now;
        } else if (now - progressAt_ > kStuckSeconds && d.state != BotState::Fight) {
            for (int tries = 0; tries < 8; ++tries) {
                const float a = static_cast<float>((frame_ + tries * 45) % 360) * 0.01745f;
                unstickMove_ = Vec2(std::cos(a), std::sin(a));
                if (Standable(me + Vec3(unstickMove_.x, 0, unstickMove_.y) * 2.0f)) break;
            }
            unstickUntil_ = now + 0.8;
            progressAt_ = now;
            if (d.state == BotState::Explore && goal_) {
                skipped_.push_back(goal_);
                skippedAt_ = now;
            }
        }
    } else {
        progressFrom_ = me;
        progressAt_ = now;
    }

    lastMove_ = move;
    input.SetStick("move", move);
    input.SetStick("aim", aim);
    decision_ = d;
}

}  // namespace rezo

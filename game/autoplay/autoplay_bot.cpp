#include "game/autoplay/autoplay_bot.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/bosses/beetle_weak_point.h"
#include "game/bosses/boss.h"
#include "game/core/singleton.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialog_manager.h"
#include "game/flow/beta_end_script.h"
#include "game/dungeon/hall_generator.h"
#include "game/dungeon/module.h"
#include "game/enemies/enemy.h"
#include "game/enemies/life_orb_script.h"
#include "game/player/player_movement.h"
#include "game/ui/menu_focus.h"
#include "game/ui/pop_up_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rezo {
namespace {

// How far the bot sees an enemy (when no wall is in between), and the speed it leads its aim
// by: the slowest of the player's guns' bullets.
constexpr float kSightRange = 22.0f;
constexpr float kBulletSpeed = 16.0f;
// The distances it keeps: from a melee kind, and from one that shoots.
constexpr float kMeleeKeepAway = 7.0f;
constexpr float kShooterRange = 9.0f;
// A boss is big and pushes: the bot circles it from further off.
constexpr float kBossKeepAway = 10.0f;
// Within this distance it swings its melee weapon as well.
constexpr float kSwingReach = 2.2f;
constexpr double kSwingEvery = 1.2;
// A bullet that will pass closer than this within the look-ahead is dodged with a dash.
constexpr float kDodgeRadius = 1.1f;
constexpr float kDodgeLookAhead = 0.35f;
// How far a dash carries the player, and a boss's reach around its centre.
constexpr float kDashReach = 5.0f;
constexpr float kBossBody = 6.0f;
// Standing this close to a room's centre counts as having been in it.
constexpr float kRoomReached = 4.0f;
// Hurt below this share of its life, it goes for life orbs.
constexpr float kHurtShare = 0.6f;
// Less than a metre of progress in this long while walking means it is stuck.
constexpr double kStuckSeconds = 3.0;
// A goal it got stuck on is left alone this long.
constexpr double kSkipSeconds = 20.0;
// In a menu, a press of Enter every this many frames.
constexpr int kMenuPressFrames = 30;

Vec2 Flat(const Vec3& v) { return Vec2(v.x, v.z); }

Vec2 Unit(Vec2 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 1e-4f ? v / l : Vec2(0, 0);
}

float FlatDistance(const Vec3& a, const Vec3& b) {
    const Vec2 d = Flat(a - b);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
}

bool InSight(const Vec3& eye, const Vec3& at) {
    static const LayerMask walls = LayerMask::GetMask("Wall");
    return FlatDistance(eye, at) <= kSightRange && !Physics::Linecast(eye, at, walls);
}

bool IsMeleeKind(const std::string& kind) { return kind == "robot" || kind == "elite" || kind == "tank"; }

// A room's centre on its floor.
Vec3 RoomCentre(const Module& m) {
    Vec3 p = m.colliderTransform ? m.colliderTransform->position() : m.transform().position();
    p.y = m.transform().position().y;
    return p;
}

// Where the floor leads on, once it shows: the end pad, a boss's win orb or portal.
GameObject* WayOut() {
    if (BetaEndScript* end = FindObjectOfType<BetaEndScript>()) return &end->gameObject();
    for (const char* tag : {"WinOrb", "Portal"}) {
        for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) {
            if (o->activeInHierarchy()) return o;
        }
    }
    return nullptr;
}

// A dash jumps ahead the way the player faces: only where it lands on the floor, clear of a
// boss's body (landing in one pushes the player through the floor).
bool DashLandsClear(const Vec3& from, const Vec3& facing) {
    const Vec3 land = from + Vec3(facing.x, 0, facing.z) * kDashReach;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(land, hit, 1.5f)) return false;
    for (Boss* b : FindObjectsOfType<Boss>()) {
        if (FlatDistance(b->transform().position(), land) < kBossBody) return false;
    }
    return true;
}

}  // namespace

void AutoplayBot::SceneUnloading(Scene&) {
    seen_.clear();
    visited_.clear();
    skipped_.clear();
    decision_ = {};
}

bool AutoplayBot::ReadDialogue() {
    const DIalogManager* manager = FindObjectOfType<DIalogManager>();
    const PopUpInfo* popUp = FindObjectOfType<PopUpInfo>();
    const bool talking = manager && manager->npcDialog && manager->npcDialog->gameObject().activeInHierarchy();
    const bool reading = popUp && popUp->popUpPanel && popUp->popUpPanel->activeInHierarchy();
    return talking || reading;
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

Vec3 AutoplayBot::EnemyVelocity(const GameObject& enemy, double now) {
    const Vec3 p = enemy.transform().position();
    for (Seen& s : seen_) {
        if (s.enemy.get() != &enemy) continue;
        const double dt = now - s.time;
        if (dt > 1e-3) {
            s.velocity = (dt < 0.5) ? (p - s.position) / static_cast<float>(dt) : Vec3(0, 0, 0);
            s.position = p;
            s.time = now;
        }
        return s.velocity;
    }
    seen_.push_back({Ref<GameObject>(const_cast<GameObject&>(enemy)), p, Vec3(0, 0, 0), now});
    return Vec3(0, 0, 0);
}

void AutoplayBot::PollInput() {
    InputState& input = Runtime::Current().input();
    ++frame_;
    input.SetStick("move", Vec2(0, 0));
    input.SetStick("aim", Vec2(0, 0));
    if (enterHeld_) {
        input.SetKey(Key::Enter, false);
        enterHeld_ = false;
    }
    std::erase_if(seen_, [](const Seen& s) { return !s.enemy; });

    // A conversation or pop-up: read on, a press every other frame.
    if (ReadDialogue()) {
        decision_ = {"dialogue", "", ""};
        if (frame_ % 2 == 0) {
            input.SetKey(Key::Enter, true);
            enterHeld_ = true;
        }
        return;
    }
    GameObject* player = GameObject::Find("Player");
    if (!player || !player->activeInHierarchy() || Singleton::Instance().LoadingScreenRunning()) {
        decision_ = {"idle", "", ""};
        // A menu on screen (the first screen's "press any key" too): Enter on its focused
        // button, the first of the panel, once a second.
        const std::vector<MenuFocus*> menus = FindObjectsOfType<MenuFocus>();
        if (!menus.empty() || GameObject::Find("FirstScreen")) {
            decision_ = {"menu", menus.empty() ? "FirstScreen" : menus.front()->gameObject().name(), ""};
            if (frame_ % kMenuPressFrames == 0) {
                input.SetKey(Key::Enter, true);
                enterHeld_ = true;
            }
        }
        return;
    }
    Play(*player, Time::unscaledTimeAsDouble());
}

void AutoplayBot::Play(GameObject& player, double now) {
    InputState& input = Runtime::Current().input();
    const Vec3 me = player.transform().position();
    const Vec3 eye = me + Vec3(0, 1.0f, 0);
    Decision d;
    Vec2 move(0, 0), aim(0, 0);
    goal_ = nullptr;

    // The nearest enemy in sight (a boss counts as one).
    GameObject* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    std::string targetKind;
    for (Enemy* e : FindObjectsOfType<Enemy>()) {
        GameObject& o = e->gameObject();
        if (e->life <= 0 || !o.CompareTag("Enemy")) continue;
        const Vec3 p = o.transform().position();
        const float dist = FlatDistance(p, me);
        if (dist < nearest && InSight(eye, p + Vec3(0, 1.0f, 0))) {
            nearest = dist;
            target = &o;
            targetKind = e->kind;
        }
    }
    for (Boss* b : FindObjectsOfType<Boss>()) {
        const Vec3 p = b->transform().position();
        const float dist = FlatDistance(p, me);
        if (b->bossLife > 0 && dist < nearest && InSight(eye, p + Vec3(0, 1.0f, 0))) {
            nearest = dist;
            target = &b->gameObject();
            targetKind = "boss";
        }
    }

    if (target) {
        Vec3 p = target->transform().position();
        // The beetle is hurt only through its glowing tail: aim at that.
        if (targetKind == "boss") {
            if (const BeetleWeakPoint* tail = FindObjectOfType<BeetleWeakPoint>()) p = tail->transform().position();
        }
        const Vec3 v = EnemyVelocity(*target, now);
        const float lead = nearest / kBulletSpeed;
        aim = Unit(Flat(p + v * lead - me));
        const Vec2 toward = Unit(Flat(p - me));
        const Vec2 side(-toward.y, toward.x);
        // Circle the target, turning the way round now and then; back off from melee kinds,
        // close in on shooters that are out of range.
        const float turn = (static_cast<int>(now / 2.5) % 2 == 0) ? 1.0f : -1.0f;
        move = side * turn;
        if (targetKind == "boss" && nearest < kBossKeepAway) move = move * 0.5f - toward;
        else if (targetKind == "boss" && nearest > kBossKeepAway + 3.0f) move = move * 0.4f + toward;
        else if (IsMeleeKind(targetKind) && nearest < kMeleeKeepAway) move = move * 0.5f - toward;
        else if (!IsMeleeKind(targetKind) && targetKind != "boss" && nearest > kShooterRange) move = move * 0.4f + toward;
        Vec2 step;
        if (move.x * move.x + move.y * move.y > 1e-4f && Steer(me, me + Vec3(move.x, 0, move.y) * 2.0f, step)) {
            move = step;
        }
        move = Unit(move);
        // A swing holds the player still while it lasts, so one now and then, not every frame.
        if (nearest < kSwingReach && now > swungAt_ + kSwingEvery) {
            input.PressControl("melee");
            swungAt_ = now;
        }
        d = {"fight", target->name(), target->name()};
    } else {
        const PlayerMovement* pm = player.GetComponent<PlayerMovement>();
        const float life = Singleton::Instance().PlayerLife();
        const float full = pm ? pm->vida : life;
        GameObject* goal = nullptr;
        if (full > 0 && life < full * kHurtShare) {
            float best = kSightRange;
            for (LifeOrbScript* orb : FindObjectsOfType<LifeOrbScript>()) {
                const float dist = FlatDistance(orb->transform().position(), me);
                if (dist < best) {
                    best = dist;
                    goal = &orb->gameObject();
                }
            }
            if (goal) d.state = "heal";
        }
        if (now > skippedAt_ + kSkipSeconds) skipped_.clear();
        // The nearest room not yet stood in, by the length of the way there.
        if (!goal) {
            float best = std::numeric_limits<float>::max();
            for (Module* m : FindObjectsOfType<Module>()) {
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
                const float dist = FlatDistance(c, me);
                if (dist < best) {
                    best = dist;
                    goal = &room;
                }
            }
            if (goal) d.state = "explore";
        }
        // Every room seen (or the rest out of reach): the way out.
        if (GameObject* out = WayOut(); !goal && out) {
            goal = out;
            d.state = "exit";
        }
        if (goal) {
            Vec3 at = goal->transform().position();
            if (const Module* m = goal->GetComponent<Module>()) at = RoomCentre(*m);
            d.goal = goal->name();
            if (!Steer(me, at, move)) {
                move = Unit(Flat(at - me));
                if (d.state == "explore") {
                    skipped_.emplace_back(*goal);
                    skippedAt_ = now;
                }
            }
            goal_ = goal;
            aim = move;  // walking shoots ahead, as a player clearing the way would
        }
    }

    // A bullet about to hit: dash through it.
    static const int enemyBullets = LayerMask::NameToLayer("EnemyBullet");
    for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
        const GameObject& b = body->gameObject();
        if (b.layer() != enemyBullets) continue;
        const Vec3 rel = b.transform().position() - me;
        const Vec3 v = body->velocity();
        const float speed2 = v.x * v.x + v.z * v.z;
        if (speed2 < 1e-3f) continue;
        const float t = std::clamp(-(rel.x * v.x + rel.z * v.z) / speed2, 0.0f, kDodgeLookAhead);
        const Vec3 closest = rel + v * t;
        if (t > 0 && closest.x * closest.x + closest.z * closest.z < kDodgeRadius * kDodgeRadius &&
            DashLandsClear(me, player.transform().forward())) {
            input.PressControl("dash");
            if (d.state != "fight") d.state = "dodge";
            break;
        }
    }

    // Stuck against something: walk a while a way chosen from the frame count.
    if (now < unstickUntil_) {
        move = unstickMove_;
        d.state = "unstick";
    } else if (move.x * move.x + move.y * move.y > 0.01f) {
        if (FlatDistance(me, progressFrom_) > 1.0f) {
            progressFrom_ = me;
            progressAt_ = now;
        } else if (now - progressAt_ > kStuckSeconds) {
            const float a = static_cast<float>(frame_ % 360) * 0.01745f;
            unstickMove_ = Vec2(std::cos(a), std::sin(a));
            unstickUntil_ = now + 0.8;
            progressAt_ = now;
            if (d.state == "explore" && goal_) {
                skipped_.push_back(goal_);
                skippedAt_ = now;
            }
        }
    } else {
        progressFrom_ = me;
        progressAt_ = now;
    }

    input.SetStick("move", move);
    input.SetStick("aim", aim);
    decision_ = d;
}

}  // namespace rezo

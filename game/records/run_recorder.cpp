/*
 * Follows a run from its first floor to its end and writes it to the database. Scene loads drive
 * it: a run floor begins a run or moves it on, and another scene ends it. In between,
 * AfterInvocations compares the shared game state with the values it saw last, while static calls
 * report enemy and boss events. run_ holds a value only while a run is under way; End moves it to
 * last_. Without a database the run is still followed, just not saved.
 */
#include "game/records/run_recorder.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/core/pasiva.h"
#include "game/core/singleton.h"
#include "game/flow/run_ending.h"
#include "game/player/gun.h"
#include "game/player/shoot_script.h"
#include "game/scenes/beta_end_scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace rezo {
namespace {

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

RunRecorder::RunRecorder() { SceneManager::Get().sceneLoaded.Add([this](Scene& scene) { SceneLoaded(scene); }); }

RunRecorder::~RunRecorder() {
    // The process ending in the middle of a run: it was quit.
    if (run_) End("quit", scene_);
}

bool RunRecorder::IsRunFloor(const std::string& sceneName) {
    return sceneName == "REZO Floor" || sceneName == "SamuraiFloor" || sceneName == "REZO 2 Floor" ||
           sceneName == "REZO 3 Floor";
}

bool RunRecorder::OpenDatabase(const std::string& path) {
    auto db = std::make_unique<RunRecordsDb>();
    if (path.empty()) {
        Warn("no place for the run records (neither XDG_DATA_HOME nor HOME is set)");
        return false;
    }
    if (!db->Open(path)) {
        Warn(db->error());
        return false;
    }
    db_ = std::move(db);
    return true;
}

void RunRecorder::Warn(const std::string& problem) {
    // Dropping the handle makes Begin and Save skip the database from here on.
    db_.reset();
    if (!warning_.empty()) return;
    warning_ = problem;
    std::fprintf(stderr, "rezo: run records are off: %s\n", problem.c_str());
}

double RunRecorder::Now() const { return Time::state().time - startTime_; }

// Points into the floors vector, so the result must not be kept across EnterFloor, whose push_back
// may move the elements.
FloorRecord* RunRecorder::floor() { return run_ && !run_->floors.empty() ? &run_->floors.back() : nullptr; }

void RunRecorder::SceneLoaded(Scene& scene) {
    const std::string name = scene.name();
    if (IsRunFloor(name)) {
        if (!run_) {
            Begin(name);
        } else if (name != scene_) {
            // The floor left is saved whole, with the next one counted as reached.
            if (FloorRecord* f = floor()) f->endedAt = Now();
            // From here floor() returns the new floor, so the old one's end time has to be set
            // before this call.
            EnterFloor(name);
            Snapshot();
            Save();
        }
        // The same floor built again (R) carries on.
        scene_ = name;
        return;
    }
    // Scenes loaded outside a run, before one begins or after it ended, leave no record.
    if (!run_) return;
    if (name == kBetaEndSceneName) {
        // The final boss's defeat says the run was won; the end scene reached otherwise is a death.
        End(finalBossBeaten_ || RunEnding::FinalBossBeaten() ? "won" : "died", scene_);
    } else {
        // scene_ still names the last run floor, since other scenes are not stored in it.
        End("quit", scene_);
    }
}

void RunRecorder::Begin(const std::string& scene) {
    run_.emplace();
    run_->seed = Random::initialSeed();
    run_->startedAt = UnixNow();
    run_->version = version_;
    const AutoplayBot* bot = AutoplayBot::Find();
    run_->bot = bot && bot->playing();
    run_->endScene = scene;
    // Has to be set before EnterFloor, which reads Now(): the first floor is then reached at 0.
    startTime_ = Time::state().time;
    nextSample_ = 0;
    // Starting from the current life keeps the first comparison in AfterInvocations from counting
    // a difference to the previous run as damage.
    lastLife_ = Singleton::Instance().PlayerLife();
    // No gun index is -1, so the gun held at the start is seen as a change and gets listed.
    lastGun_ = -1;
    finalBossBeaten_ = false;
    EnterFloor(scene);
    if (db_ && !db_->StartRun(*run_)) Warn(db_->error());
}

void RunRecorder::EnterFloor(const std::string& scene) {
    FloorRecord f;
    // Counted before the push, so the first floor gets 0 + 1 = 1.
    f.floor = run_->floorsReached() + 1;
    f.scene = scene;
    f.reachedAt = Now();
    run_->floors.push_back(std::move(f));
    run_->endScene = scene;
}

void RunRecorder::End(const std::string& ending, const std::string& where) {
    if (FloorRecord* f = floor(); f && !f->endedAt) f->endedAt = Now();
    Snapshot();
    run_->ending = ending;
    run_->endScene = where;
    run_->endedAt = UnixNow();
    // Closes the life curve at the moment of the end, whenever the last regular sample was taken;
    // life below zero is stored as 0.
    run_->life.push_back({Now(), std::max(0.0f, lastLife_)});
    Save();
    last_ = std::move(run_);
    // A moved-from optional still holds a value, so without the reset the run would count as under
    // way and be ended again on quitting.
    run_.reset();
    // Callers pass scene_ itself as `where`, by reference, so it may be cleared only after
    // endScene has been copied from it.
    scene_.clear();
}

void RunRecorder::Quit() {
    if (run_) End("quit", scene_);
}

// Needs a run under way. The passives are rebuilt from the slots each time, so repeated calls add
// no duplicates and the list shows what is held now.
void RunRecorder::Snapshot() {
    run_->duration = Now();
    run_->passives.clear();
    for (int i = 0; i < Singleton::kPassiveSlots; ++i) {
        const Pasiva* p = Singleton::Instance().GetListPasivas(i);
        if (p && p->name != "Empty") run_->passives.push_back(p->name);
    }
}

void RunRecorder::Save() {
    if (db_ && !db_->SaveRun(*run_)) Warn(db_->error());
}

void RunRecorder::AfterInvocations() {
    if (!run_) return;
    // Read here: the end scene takes the flag as it is built, before the run's end is seen.
    if (RunEnding::FinalBossBeaten()) finalBossBeaten_ = true;
    const Singleton& state = Singleton::Instance();
    const float life = state.PlayerLife();
    // Damage taken is the fall in life between two calls: 450 to 430 adds 20, and healing to 440
    // adds nothing but becomes the new starting point.
    if (life < lastLife_) {
        if (FloorRecord* f = floor()) f->damageTaken += lastLife_ - life;
    }
    lastLife_ = life;
    const double now = Now();
    // The small tolerance lets a time that rounding left just short of the mark still count.
    if (now + 1e-9 >= nextSample_) {
        run_->life.push_back({now, std::max(0.0f, life)});
        // Stepping from the planned time rather than from now keeps late frames from shifting the
        // later samples.
        nextSample_ += kLifeSampleSeconds;
    }
    // A gun taken: named by the player's gun list once the player is there.
    if (const int gun = state.ActualWeapon(); gun != lastGun_) {
        if (const ShootScript* shooter = FindObjectOfType<ShootScript>()) {
            // Updated only once a shooter is found; until then the change stays pending and is
            // looked at again on the next call.
            lastGun_ = gun;
            // An index outside the list, or an empty entry, is recorded by number, such as "gun
            // 7".
            const bool known = gun >= 0 && gun < static_cast<int>(shooter->Weapons.size()) && shooter->Weapons[static_cast<size_t>(gun)];
            const std::string name = known ? shooter->Weapons[static_cast<size_t>(gun)]->name : "gun " + std::to_string(gun);
            // A gun taken up again is not repeated; the list keeps the order of first use.
            if (std::find(run_->guns.begin(), run_->guns.end(), name) == run_->guns.end()) run_->guns.push_back(name);
        }
    }
}

void RunRecorder::EnemyHurt(float amount) {
    RunRecorder* r = Find();
    if (!r || !r->run_ || amount <= 0) return;
    if (FloorRecord* f = r->floor()) f->damageDealt += amount;
}

void RunRecorder::EnemyKilled(const std::string& kind) {
    RunRecorder* r = Find();
    if (!r || !r->run_) return;
    // A new kind starts at 0 in the map, so its first kill makes 1.
    ++r->run_->kills[kind.empty() ? "enemy" : kind];
}

void RunRecorder::BossMet(const std::string& name) {
    RunRecorder* r = Find();
    if (!r || !r->run_) return;
    // A boss met again, by name, keeps its first entry and time.
    for (const BossRecord& b : r->run_->bosses) {
        if (b.name == name) return;
    }
    r->run_->bosses.push_back({name, r->scene_, r->Now(), std::nullopt});
}

void RunRecorder::BossHurt(float amount) { EnemyHurt(amount); }

void RunRecorder::BossBeaten(const std::string& name) {
    RunRecorder* r = Find();
    if (!r || !r->run_) return;
    // Gives a boss that was never reported as met an entry to mark; for one already listed it
    // changes nothing.
    BossMet(name);
    for (BossRecord& b : r->run_->bosses) {
        if (b.name == name && !b.beatenAt) b.beatenAt = r->Now();
    }
}

}  // namespace rezo

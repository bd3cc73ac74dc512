#pragma once
// RunRecorder: follows the arcade run as it is played and keeps its record: a run begins when
// a floor loads outside a run, each floor left for another ends that floor, and the end scene
// (won or died), the menu or the tutorial (quit) end the run. The damage, kills and bosses come
// from the game's own hooks below; the life is read from the run state each frame. With a
// database open, each floor's end and the run's end are saved as they happen; without one the
// run is still kept in memory for the end scene's summary.

#include "engine/core/runtime.h"
#include "game/records/run_record.h"
#include "game/records/run_records_db.h"

#include <memory>
#include <optional>
#include <string>

namespace rezo {

class Scene;

class RunRecorder : public FrameSystem {
public:
    static RunRecorder& Get() { return Runtime::Current().Service<RunRecorder>(); }
    static RunRecorder* Find() { return Runtime::Exists() ? Runtime::Current().FindService<RunRecorder>() : nullptr; }

    // Seconds of run time between two samples of the player's life.
    static constexpr double kLifeSampleSeconds = 1.0;

    RunRecorder();
    ~RunRecorder() override;

    // What the game reports as it happens (nothing happens without a recorder or a run).
    static void EnemyHurt(float amount);
    static void EnemyKilled(const std::string& kind);
    static void BossMet(const std::string& name);
    static void BossHurt(float amount);
    static void BossBeaten(const std::string& name);

    // Saves runs into the database at `path` from now on. When it cannot be used, says so once
    // on standard error (the file is left as it is) and the game goes on without saving.
    bool OpenDatabase(const std::string& path);
    RunRecordsDb* database() { return db_ ? db_.get() : nullptr; }
    // The one warning given about the database, if any.
    const std::string& warning() const { return warning_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    bool running() const { return run_.has_value(); }
    const RunRecord* current() const { return run_ ? &*run_ : nullptr; }
    // The run that ended last (the end scene's summary), or null.
    const RunRecord* lastRun() const { return last_ ? &*last_ : nullptr; }
    // Ends the run under way as quit (the window closing).
    void Quit();

    // The scenes that are floors of the arcade run.
    static bool IsRunFloor(const std::string& sceneName);

    void AfterInvocations() override;

private:
    void SceneLoaded(Scene& scene);
    void Begin(const std::string& scene);
    void EnterFloor(const std::string& scene);
    void End(const std::string& ending, const std::string& where);
    void Snapshot();
    void Save();
    void Warn(const std::string& problem);
    double Now() const;
    FloorRecord* floor();

    std::unique_ptr<RunRecordsDb> db_;
    std::string warning_;
    std::string version_;
    std::optional<RunRecord> run_;
    std::optional<RunRecord> last_;
    double startTime_ = 0;
    double nextSample_ = 0;
    float lastLife_ = 0;
    int lastGun_ = -1;
    bool finalBossBeaten_ = false;
    std::string scene_;
};

}  // namespace rezo

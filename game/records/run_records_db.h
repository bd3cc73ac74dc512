#pragma once
// RunRecordsDb: the runs database, an SQLite file ($XDG_DATA_HOME/rezo/runs.db unless told
// otherwise). Its schema carries a version and climbs to the newest by numbered migrations;
// it runs in WAL mode, and each save is one transaction, so a process stopped in the middle of
// a floor loses only that floor. A file it cannot use (locked, not a database, from a newer
// game) is left exactly as it is.

#include "engine/platform/sqlite_database.h"
#include "game/records/run_record.h"

#include <optional>
#include <string>
#include <vector>

namespace rezo {

class RunRecordsDb {
public:
    // The schema version this game writes.
    static int SchemaVersion();
    // Where the runs are kept by default: $XDG_DATA_HOME/rezo/runs.db, else
    // ~/.local/share/rezo/runs.db (empty when neither is set).
    static std::string DefaultPath();

    // Opens (creating the file and its folder when `create` and missing) and brings the schema
    // up to date. False with error() when the file cannot be used; nothing is written then.
    bool Open(const std::string& path, bool create = true);
    bool isOpen() const { return db_.isOpen(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    // A new run: its row, whose id goes into `run.id`.
    bool StartRun(RunRecord& run);
    // The run as it stands: its summary, every finished floor (all floors once it has ended),
    // bosses, kills, items and the life samples, in one transaction.
    bool SaveRun(const RunRecord& run);

    // The best runs (won first, then the floor reached, bosses beaten, and the shorter time),
    // and the latest; rows of the summary only (no floors, bosses, kills or samples).
    std::vector<RunRecord> BestRuns(int count);
    std::vector<RunRecord> LastRuns(int count);
    int64_t RunCount();
    // One run whole.
    std::optional<RunRecord> Load(int64_t id);

private:
    bool Fail();
    bool Migrate();
    std::vector<RunRecord> Summaries(const std::string& order, int count);

    SqliteDatabase db_;
    std::string path_;
    std::string error_;
};

}  // namespace rezo

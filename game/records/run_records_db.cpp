/*
 * Keeps arcade runs in SQLite: each is a row of summary figures with child rows keyed by its id,
 * read back as RunRecord values. Open comes first; it checks the file's version, sets up the
 * connection and lets Migrate raise the schema. StartRun then gives a run its id, and SaveRun
 * needs that id to replace what was stored for the run before. For reading, Summaries fills short
 * records for lists, while Load rebuilds one run from its rows. An SQLite error while opening or
 * saving comes back as false with its text in error_.
 */
#include "game/records/run_records_db.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rezo {
namespace {

// Each step takes the schema from its index to the next version; a step is never edited once
// released, only followed by a new one.
const char* const kMigrations[] = {
    // 1: the runs and what each one holds.
    R"(CREATE TABLE runs(
         id INTEGER PRIMARY KEY,
         seed INTEGER NOT NULL,
         started_at INTEGER NOT NULL,
         ended_at INTEGER NOT NULL DEFAULT 0,
         ending TEXT NOT NULL DEFAULT '',
         end_scene TEXT NOT NULL DEFAULT '',
         bot INTEGER NOT NULL DEFAULT 0,
         version TEXT NOT NULL DEFAULT '',
         duration REAL NOT NULL DEFAULT 0,
         floors_reached INTEGER NOT NULL DEFAULT 0,
         bosses_beaten INTEGER NOT NULL DEFAULT 0,
         kills INTEGER NOT NULL DEFAULT 0);
       CREATE TABLE floors(
         run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
         floor INTEGER NOT NULL,
         scene TEXT NOT NULL,
         reached_at REAL NOT NULL,
         ended_at REAL,
         damage_dealt REAL NOT NULL,
         damage_taken REAL NOT NULL,
         PRIMARY KEY(run_id, floor));
       CREATE TABLE bosses(
         run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
         name TEXT NOT NULL,
         scene TEXT NOT NULL,
         reached_at REAL NOT NULL,
         beaten_at REAL,
         PRIMARY KEY(run_id, name));
       CREATE TABLE kills(
         run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
         kind TEXT NOT NULL,
         count INTEGER NOT NULL,
         PRIMARY KEY(run_id, kind));
       CREATE TABLE items(
         run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
         kind TEXT NOT NULL CHECK(kind IN ('gun', 'passive')),
         slot INTEGER NOT NULL,
         name TEXT NOT NULL,
         PRIMARY KEY(run_id, kind, slot));
       CREATE TABLE life(
         run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
         at REAL NOT NULL,
         life REAL NOT NULL,
         PRIMARY KEY(run_id, at));)",
    // 2: the RECORDS page's two orders read from indexes, so a long history opens at once.
    R"(CREATE INDEX runs_best ON runs((ending = 'won') DESC, floors_reached DESC, bosses_beaten DESC, duration, id);
       CREATE INDEX runs_last ON runs(started_at DESC, id DESC);)",
};

// Two steps make this 2: index 0 leads from an empty file to version 1, index 1 from 1 to 2. A
// step added to the table raises it without a change here.
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

// ReadSummary and Summaries pick these columns by position, so a new order here has to be followed
// in both.
const char* const kSummaryColumns =
    "id, seed, started_at, ended_at, ending, end_scene, bot, version, duration, floors_reached, bosses_beaten, kills";

// Fills in columns 0 to 8 and leaves the counts in 9 to 11: Summaries turns those into placeholder
// rows, while Load reads the real rows instead.
RunRecord ReadSummary(const SqliteStatement& s) {
    RunRecord r;
    r.id = s.Int(0);
    // SQLite integers are signed 64-bit, so StartRun casts the seed one way and this casts it back
    // without loss: a seed of 2^64 - 1 is stored as -1 and returns unchanged.
    r.seed = static_cast<uint64_t>(s.Int(1));
    r.startedAt = s.Int(2);
    r.endedAt = s.Int(3);
    r.ending = s.Text(4);
    r.endScene = s.Text(5);
    r.bot = s.Int(6) != 0;
    r.version = s.Text(7);
    r.duration = s.Real(8);
    return r;
}

}  // namespace

int RunRecordsDb::SchemaVersion() { return kSchemaVersion; }

// A relative XDG_DATA_HOME is ignored and HOME is tried next: /data gives /data/rezo/runs.db,
// while plain data falls through.
std::string RunRecordsDb::DefaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::string(data) + "/rezo/runs.db";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/rezo/runs.db";
    return {};
}

// Gives up on the file. The message is copied before the close because it belongs to the
// connection; returning false lets callers write return Fail().
bool RunRecordsDb::Fail() {
    error_ = db_.error();
    db_.Close();
    return false;
}

bool RunRecordsDb::Open(const std::string& path, bool create) {
    path_ = path;
    error_.clear();
    // A folder that cannot be made raises nothing here, since ec takes the error; opening the file
    // below is what reports the trouble.
    std::error_code ec;
    const std::filesystem::path file(path);
    if (create && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Without create, a missing file gets its own message and no empty database is left behind.
    if (!create && !std::filesystem::exists(file, ec)) {
        error_ = path + ": no runs recorded yet";
        return false;
    }
    if (!db_.Open(path, create)) return Fail();
    // Reading the version is the first look inside: a file that is not a database fails here.
    int version = 0;
    {
        // The block drops this statement before the journal mode changes: SQLite cannot switch to
        // WAL while a read is still under way.
        SqliteStatement s = db_.Prepare("PRAGMA user_version");
        if (!s.ok() || s.Next() != SqliteStatement::Step::Row) return Fail();
        version = static_cast<int>(s.Int(0));
    }
    if (version > kSchemaVersion) {
        error_ = path + ": written by a newer Rezo (records schema " + std::to_string(version) + ", this one knows " +
                 std::to_string(kSchemaVersion) + ")";
        db_.Close();
        return false;
    }
    {
        SqliteStatement s = db_.Prepare("PRAGMA journal_mode=WAL");
        if (!s.ok() || s.Next() != SqliteStatement::Step::Row) return Fail();
    }
    // SQLite sets foreign_keys per connection and ignores it inside a transaction, so it is set at
    // each opening and before Migrate begins one. In WAL mode, synchronous=NORMAL may lose the
    // latest commits in a power cut but does not corrupt the file.
    if (!db_.Exec("PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL")) return Fail();
    return Migrate();
}

// Runs the missing steps in one transaction, so the file ends at the newest version or stays at
// its old one. A new file starts at 0 and takes both steps; one at 1 takes just the indexes.
bool RunRecordsDb::Migrate() {
    // Taking the write lock now finds a database held by another process before the run.
    if (!db_.Exec("BEGIN IMMEDIATE")) return Fail();
    // The version is read again under the write lock, because another process may have migrated
    // the file since Open looked.
    SqliteStatement s = db_.Prepare("PRAGMA user_version");
    if (!s.ok() || s.Next() != SqliteStatement::Step::Row) return Fail();
    int version = static_cast<int>(s.Int(0));
    // Lets go of the read statement before the schema is changed and committed.
    s = SqliteStatement();
    for (; version < kSchemaVersion; ++version) {
        if (!db_.Exec(kMigrations[version])) {
            // Copied first, since the ROLLBACK is another call on the same connection and would
            // replace the message.
            const std::string why = db_.error();
            db_.Exec("ROLLBACK");
            error_ = why;
            db_.Close();
            return false;
        }
        if (!db_.Exec("PRAGMA user_version=" + std::to_string(version + 1))) return Fail();
    }
    if (!db_.Exec("COMMIT")) return Fail();
    return true;
}

// Inserts the row with what is known at the start; the other columns keep their defaults, so an
// empty ending marks a run that has no saved end yet.
bool RunRecordsDb::StartRun(RunRecord& run) {
    if (!isOpen()) return false;
    SqliteStatement s = db_.Prepare("INSERT INTO runs(seed, started_at, bot, version, end_scene) VALUES(?, ?, ?, ?, ?)");
    s.Bind(1, static_cast<int64_t>(run.seed)).Bind(2, run.startedAt).Bind(3, run.bot ? 1 : 0).Bind(4, run.version);
    s.Bind(5, run.endScene);
    if (!s.Run()) {
        error_ = db_.error();
        return false;
    }
    // SaveRun takes an id of 0 as a run without a row, so the id is set after the insert has
    // worked.
    run.id = db_.lastInsertId();
    return true;
}

// Can be called again and again for the same run: each call writes the whole state over the last,
// and a failure part way rolls back to the previous save.
bool RunRecordsDb::SaveRun(const RunRecord& run) {
    if (!isOpen() || run.id == 0) return false;
    // Takes the message before rolling back, for the same reason as in Migrate.
    auto failed = [&] {
        error_ = db_.error();
        db_.Exec("ROLLBACK");
        return false;
    };
    if (!db_.Exec("BEGIN IMMEDIATE")) return failed();
    const bool ended = !run.ending.empty();
    {
        SqliteStatement s = db_.Prepare(
            "INSERT OR REPLACE INTO floors(run_id, floor, scene, reached_at, ended_at, damage_dealt, damage_taken) "
            "VALUES(?, ?, ?, ?, ?, ?, ?)");
        for (const FloorRecord& f : run.floors) {
            // The floor being played is left out until the run ends. On floor 3, floors 1 and 2
            // are written; once the run has an ending, floor 3 is written too, finished or not.
            if (!f.endedAt && !ended) continue;
            s.Bind(1, run.id).Bind(2, f.floor).Bind(3, f.scene).Bind(4, f.reachedAt).Bind(5, f.endedAt);
            s.Bind(6, f.damageDealt).Bind(7, f.damageTaken);
            if (!s.Run()) return failed();
        }
    }
    // Bosses met but not beaten get a row as well, so the summary's figure is counted apart from
    // the number of rows.
    int bossesBeaten = 0;
    {
        SqliteStatement s = db_.Prepare(
            "INSERT OR REPLACE INTO bosses(run_id, name, scene, reached_at, beaten_at) VALUES(?, ?, ?, ?, ?)");
        for (const BossRecord& b : run.bosses) {
            s.Bind(1, run.id).Bind(2, b.name).Bind(3, b.scene).Bind(4, b.reachedAt).Bind(5, b.beatenAt);
            if (!s.Run()) return failed();
            bossesBeaten += b.beatenAt ? 1 : 0;
        }
    }
    {
        // Counts are totals, not additions: a kind saved at 5 and later at 8 ends as one row
        // holding 8.
        SqliteStatement s = db_.Prepare("INSERT OR REPLACE INTO kills(run_id, kind, count) VALUES(?, ?, ?)");
        for (const auto& [kind, count] : run.kills) {
            if (!s.Bind(1, run.id).Bind(2, kind).Bind(3, count).Run()) return failed();
        }
    }
    {
        // Items are cleared first because replacing alone would leave old slots: going from three
        // guns to two would keep the row of slot 2.
        SqliteStatement clear = db_.Prepare("DELETE FROM items WHERE run_id = ?");
        if (!clear.Bind(1, run.id).Run()) return failed();
        SqliteStatement s = db_.Prepare("INSERT INTO items(run_id, kind, slot, name) VALUES(?, ?, ?, ?)");
        for (size_t i = 0; i < run.guns.size(); ++i) {
            if (!s.Bind(1, run.id).Bind(2, std::string("gun")).Bind(3, static_cast<int>(i)).Bind(4, run.guns[i]).Run()) {
                return failed();
            }
        }
        for (size_t i = 0; i < run.passives.size(); ++i) {
            if (!s.Bind(1, run.id).Bind(2, std::string("passive")).Bind(3, static_cast<int>(i)).Bind(4, run.passives[i]).Run()) {
                return failed();
            }
        }
    }
    {
        // The key is the run and the time, so samples saved earlier are overwritten in place
        // rather than doubled.
        SqliteStatement s = db_.Prepare("INSERT OR REPLACE INTO life(run_id, at, life) VALUES(?, ?, ?)");
        for (const LifeSample& l : run.life) {
            if (!s.Bind(1, run.id).Bind(2, l.at).Bind(3, l.life).Run()) return failed();
        }
    }
    {
        // The summary goes into the same transaction as the rows, so lists and details agree after
        // each commit.
        SqliteStatement s = db_.Prepare(
            "UPDATE runs SET ended_at = ?, ending = ?, end_scene = ?, duration = ?, floors_reached = ?, "
            "bosses_beaten = ?, kills = ? WHERE id = ?");
        s.Bind(1, run.endedAt).Bind(2, run.ending).Bind(3, run.endScene).Bind(4, run.duration);
        s.Bind(5, run.floorsReached()).Bind(6, bossesBeaten).Bind(7, run.totalKills());
        s.Bind(8, run.id);
        if (!s.Run()) return failed();
    }
    if (!db_.Exec("COMMIT")) return failed();
    return true;
}

// The order is pasted into the SQL because ORDER BY terms cannot be bound, so it must be fixed
// text as in BestRuns and LastRuns. The count is bound; SQLite takes a negative one as no limit.
std::vector<RunRecord> RunRecordsDb::Summaries(const std::string& order, int count) {
    std::vector<RunRecord> runs;
    if (!isOpen()) return runs;
    SqliteStatement s = db_.Prepare(std::string("SELECT ") + kSummaryColumns + " FROM runs ORDER BY " + order + " LIMIT ?");
    s.Bind(1, count);
    while (s.Next() == SqliteStatement::Step::Row) {
        RunRecord r = ReadSummary(s);
        // The summary's counts stand in for the rows they count.
        r.floors.resize(static_cast<size_t>(s.Int(9)));
        // Numbers the placeholders from 1, so a count of 3 gives floors 1, 2 and 3 with no other
        // details.
        for (size_t i = 0; i < r.floors.size(); ++i) r.floors[i].floor = static_cast<int>(i) + 1;
        // A beaten time of 0 is there just to make each placeholder count as beaten; it is not a
        // real time.
        r.bosses.resize(static_cast<size_t>(s.Int(10)), BossRecord{.beatenAt = 0.0});
        if (s.Int(11) > 0) r.kills["all"] = static_cast<int>(s.Int(11));
        runs.push_back(std::move(r));
    }
    return runs;
}

// Keep these terms the same as in the runs_best index: SQLite matches an indexed expression as it
// is written, and would otherwise sort the whole table.
std::vector<RunRecord> RunRecordsDb::BestRuns(int count) {
    return Summaries("(ending = 'won') DESC, floors_reached DESC, bosses_beaten DESC, duration, id", count);
}

std::vector<RunRecord> RunRecordsDb::LastRuns(int count) { return Summaries("started_at DESC, id DESC", count); }

int64_t RunRecordsDb::RunCount() {
    SqliteStatement s = db_.Prepare("SELECT count(*) FROM runs");
    return s.Next() == SqliteStatement::Step::Row ? s.Int(0) : 0;
}

// Gives nothing when the database is closed or the id has no row. Each child table is then read
// with its own query.
std::optional<RunRecord> RunRecordsDb::Load(int64_t id) {
    if (!isOpen()) return std::nullopt;
    SqliteStatement s = db_.Prepare(std::string("SELECT ") + kSummaryColumns + " FROM runs WHERE id = ?");
    s.Bind(1, id);
    if (s.Next() != SqliteStatement::Step::Row) return std::nullopt;
    RunRecord r = ReadSummary(s);
    SqliteStatement f = db_.Prepare(
        "SELECT floor, scene, reached_at, ended_at, damage_dealt, damage_taken FROM floors WHERE run_id = ? ORDER BY floor");
    f.Bind(1, id);
    while (f.Next() == SqliteStatement::Step::Row) {
        FloorRecord floor{static_cast<int>(f.Int(0)), f.Text(1), f.Real(2), std::nullopt, f.Real(4), f.Real(5)};
        // A null end means the floor was never finished. Read as a number it would come back as 0,
        // so it is tested first.
        if (!f.IsNull(3)) floor.endedAt = f.Real(3);
        r.floors.push_back(std::move(floor));
    }
    SqliteStatement b = db_.Prepare(
        "SELECT name, scene, reached_at, beaten_at FROM bosses WHERE run_id = ? ORDER BY reached_at, name");
    b.Bind(1, id);
    while (b.Next() == SqliteStatement::Step::Row) {
        BossRecord boss{b.Text(0), b.Text(1), b.Real(2), std::nullopt};
        if (!b.IsNull(3)) boss.beatenAt = b.Real(3);
        r.bosses.push_back(std::move(boss));
    }
    SqliteStatement k = db_.Prepare("SELECT kind, count FROM kills WHERE run_id = ?");
    k.Bind(1, id);
    while (k.Next() == SqliteStatement::Step::Row) r.kills[k.Text(0)] = static_cast<int>(k.Int(1));
    // Slots are not kept in the record, so the order by slot is what puts each gun and passive
    // back at its old index.
    SqliteStatement i = db_.Prepare("SELECT kind, name FROM items WHERE run_id = ? ORDER BY kind, slot");
    i.Bind(1, id);
    while (i.Next() == SqliteStatement::Step::Row) (i.Text(0) == "gun" ? r.guns : r.passives).push_back(i.Text(1));
    SqliteStatement l = db_.Prepare("SELECT at, life FROM life WHERE run_id = ? ORDER BY at");
    l.Bind(1, id);
    while (l.Next() == SqliteStatement::Step::Row) r.life.push_back({l.Real(0), l.Real(1)});
    return r;
}

}  // namespace rezo

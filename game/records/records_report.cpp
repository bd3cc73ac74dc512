/*
 * Reads the stored runs and writes them to standard output as two lists, best and last.
 * PrintRunRecords opens the database, fetches both lists, then either hands them to PrintTable or
 * loads each listed run by id and turns it into JSON through RunRecordJson. Errors go to standard
 * error, so they do not mix with JSON that is piped into another program.
 */
#include "game/records/records_report.h"

#include "game/records/run_records_db.h"

#include <cstdio>
#include <ctime>

namespace rezo {
namespace {

using Json = nlohmann::json;

// An unset time becomes null, so the key is still there for a floor or boss that has no end time.
Json Optional(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

void PrintTable(const char* title, const std::vector<RunRecord>& runs) {
    std::printf("%s\n", title);
    if (runs.empty()) {
        std::printf("  (none)\n\n");
        return;
    }
    std::printf("  %-6s %-16s %-11s %-14s %6s %6s %6s %8s  %s\n", "run", "date", "ending", "where", "floor", "bosses",
                "kills", "time", "who");
    for (const RunRecord& r : runs) {
        // The id is cast because %lld needs a long long, whatever type int64_t stands for on the
        // platform.
        std::printf("  %-6lld %-16s %-11s %-14s %6d %6d %6d %8s  %s\n", static_cast<long long>(r.id),
                    FormatRunDate(r.startedAt).c_str(), r.endingText().c_str(), r.endScene.c_str(), r.floorsReached(),
                    r.bossesBeaten(), r.totalKills(), FormatRunTime(r.duration).c_str(), r.bot ? "bot" : "person");
    }
    std::printf("\n");
}

}  // namespace

std::string FormatRunDate(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // localtime_r fills the caller's struct instead of the static one that calls to localtime
    // share.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

Json RunRecordJson(const RunRecord& r) {
    Json floors = Json::array();
    for (const FloorRecord& f : r.floors) {
        floors.push_back({{"floor", f.floor}, {"scene", f.scene}, {"reached_at", f.reachedAt}, {"ended_at", Optional(f.endedAt)},
                          {"damage_dealt", f.damageDealt}, {"damage_taken", f.damageTaken}});
    }
    Json bosses = Json::array();
    for (const BossRecord& b : r.bosses) {
        bosses.push_back({{"name", b.name}, {"scene", b.scene}, {"reached_at", b.reachedAt}, {"beaten_at", Optional(b.beatenAt)}});
    }
    Json life = Json::array();
    // Each sample is a two-element array, seconds then life, which avoids repeating key names for
    // every sample.
    for (const LifeSample& l : r.life) life.push_back(Json::array({l.at, l.life}));
    return Json{{"id", r.id},
                {"seed", r.seed},
                {"started_at", r.startedAt},
                {"ended_at", r.endedAt},
                {"ending", r.endingText()},
                {"where", r.endScene},
                {"player", r.bot ? "bot" : "person"},
                {"version", r.version},
                {"duration", r.duration},
                {"floors", floors},
                {"bosses", bosses},
                {"kills", r.kills},
                {"guns", r.guns},
                {"passives", r.passives},
                {"life", life}};
}

int PrintRunRecords(const std::string& database, bool json) {
    const std::string path = database.empty() ? RunRecordsDb::DefaultPath() : database;
    RunRecordsDb db;
    const bool open = !path.empty() && db.Open(path, false);
    // An open failure whose message ends in these words counts as an empty list: the report shows
    // zero runs and returns 0. The match is on the text, so rewording that message in the database
    // class would turn this case into status 2.
    if (!open && !db.error().ends_with("no runs recorded yet")) {
        std::fprintf(stderr, "rezo: %s\n", path.empty() ? "no place for the run records (neither XDG_DATA_HOME nor HOME is set)"
                                                        : db.error().c_str());
        return 2;
    }
    const std::vector<RunRecord> best = open ? db.BestRuns(kRecordsListed) : std::vector<RunRecord>{};
    const std::vector<RunRecord> last = open ? db.LastRuns(kRecordsListed) : std::vector<RunRecord>{};
    if (json) {
        Json out{{"database", path}, {"runs", open ? db.RunCount() : 0}, {"best", Json::array()}, {"last", Json::array()}};
        // Each listed run is read again by its id for writing; a run that is in both lists appears
        // in both arrays.
        for (const RunRecord& r : best) out["best"].push_back(RunRecordJson(*db.Load(r.id)));
        for (const RunRecord& r : last) out["last"].push_back(RunRecordJson(*db.Load(r.id)));
        std::printf("%s\n", out.dump(2).c_str());
        return 0;
    }
    std::printf("Run records in %s: %lld runs\n\n", path.c_str(), static_cast<long long>(open ? db.RunCount() : 0));
    PrintTable("Best runs", best);
    PrintTable("Last runs", last);
    return 0;
}

}  // namespace rezo

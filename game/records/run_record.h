#pragma once
// RunRecord: what the game keeps of one run: its seed and clock times, how and where it ended,
// each floor reached with its damage, each boss met and beaten, the kills by enemy kind, the
// guns and passives held, who played, and the player's life sampled over the run.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rezo {

struct FloorRecord {
    int floor = 0;             // 1 for the first floor of the run
    std::string scene;         // its scene name
    double reachedAt = 0;      // seconds of run time
    std::optional<double> endedAt;
    double damageDealt = 0;
    double damageTaken = 0;
};

struct BossRecord {
    std::string name;
    std::string scene;
    double reachedAt = 0;
    std::optional<double> beatenAt;
};

struct LifeSample {
    double at = 0;
    double life = 0;
};

struct RunRecord {
    int64_t id = 0;
    uint64_t seed = 0;
    int64_t startedAt = 0;  // Unix seconds
    int64_t endedAt = 0;    // 0 while under way
    // "won", "died" or "quit"; empty while under way (or when the process was stopped).
    std::string ending;
    std::string endScene;  // where it ended (or where it was last)
    bool bot = false;
    std::string version;
    double duration = 0;  // seconds of run time
    std::vector<FloorRecord> floors;
    std::vector<BossRecord> bosses;
    std::map<std::string, int> kills;
    std::vector<std::string> guns;
    std::vector<std::string> passives;
    std::vector<LifeSample> life;

    int floorsReached() const { return static_cast<int>(floors.size()); }
    int bossesBeaten() const;
    int totalKills() const;
    double damageDealt() const;
    double damageTaken() const;
    // "won", "died", "quit" or "unfinished".
    std::string endingText() const { return ending.empty() ? "unfinished" : ending; }
};

// "12:05" or "1:02:03" for a number of seconds.
std::string FormatRunTime(double seconds);

}  // namespace rezo

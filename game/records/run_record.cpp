/*
 * Adds up a run's totals from its lists on each call, so no stored total has to be kept in step
 * with them, and formats durations.
 */
#include "game/records/run_record.h"

#include <cmath>
#include <cstdio>

namespace rezo {

int RunRecord::bossesBeaten() const {
    int n = 0;
    for (const BossRecord& b : bosses) n += b.beatenAt ? 1 : 0;
    return n;
}

int RunRecord::totalKills() const {
    int n = 0;
    for (const auto& [kind, count] : kills) n += count;
    return n;
}

double RunRecord::damageDealt() const {
    double d = 0;
    for (const FloorRecord& f : floors) d += f.damageDealt;
    return d;
}

double RunRecord::damageTaken() const {
    double d = 0;
    for (const FloorRecord& f : floors) d += f.damageTaken;
    return d;
}

std::string FormatRunTime(double seconds) {
    // Rounding comes before the split so that seconds carry over: 59.6 becomes 60 and prints 1:00,
    // not 0:60. Negative input gives 0:00.
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600) {
        // 3723 splits into 1, 62 % 60 = 2 and 3, giving 1:02:03.
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    }
    return text;
}

}  // namespace rezo

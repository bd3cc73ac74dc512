#include "game/bosses/boss_trace.h"

#include "engine/core/game_object.h"
#include "game/bosses/boss.h"
#include "game/core/trace_values.h"

#include <vector>

namespace rezo {

void AddBossTraceSection(TraceWriter& trace) {
    trace.AddSection("boss", []() -> std::optional<TraceWriter::Json> {
        // A floor with two bosses (the last one's lab and the PC boss past it) shows the one
        // whose fight is on, else the last the player met, else the first.
        const std::vector<Boss*> bosses = FindObjectsOfType<Boss>();
        if (bosses.empty()) return std::nullopt;
        const Boss* boss = bosses.front();
        for (const Boss* b : bosses) {
            if (b->PlayerInRoom()) boss = b;
            if (b->PlayerInRoom() && !b->bossIsDead) break;
        }
        return TraceWriter::Json{{"name", boss->BossName()}, {"phase", boss->bossPhase}, {"life", TraceRound(boss->bossLife)}};
    });
}

}  // namespace rezo

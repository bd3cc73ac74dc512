#include "game/bosses/boss_trace.h"

#include "engine/core/game_object.h"
#include "game/bosses/boss.h"
#include "game/bosses/golden_egg_script.h"
#include "game/core/trace_values.h"

#include <vector>

namespace rezo {

void AddBossTraceSection(TraceWriter& trace) {
    trace.AddSection("boss", []() -> std::optional<TraceWriter::Json> {
        // A floor with two bosses (the last one's lab and the PC boss past it) shows the one
        // whose fight is on, else the last the player met, else the first.
        const std::vector<Boss*> bosses = FindObjectsOfType<Boss>();
        // A floor's golden egg (broken, it is put away) shows beside the boss.
        const std::vector<GoldenEggScript*> eggs = FindObjectsOfType<GoldenEggScript>(true);
        if (bosses.empty() && eggs.empty()) return std::nullopt;
        TraceWriter::Json section = TraceWriter::Json::object();
        if (!bosses.empty()) {
            const Boss* boss = bosses.front();
            for (const Boss* b : bosses) {
                if (b->PlayerInRoom()) boss = b;
                if (b->PlayerInRoom() && !b->bossIsDead) break;
            }
            section = TraceWriter::Json{
                {"name", boss->BossName()}, {"phase", boss->bossPhase}, {"life", TraceRound(boss->bossLife)}};
        }
        if (!eggs.empty()) {
            // A floor with two treasure rooms has two eggs: one broken (put away in its shown room)
            // is told first, else one that is shown.
            const GoldenEggScript* shown = eggs.front();
            int best = 0;
            for (const GoldenEggScript* e : eggs) {
                const GameObject* room = e->gameObject().parentObject();
                const int rank = e->eggDestroyed && room && room->activeInHierarchy() ? 2
                                 : e->gameObject().activeInHierarchy()               ? 1
                                                                                     : 0;
                if (rank > best) {
                    best = rank;
                    shown = e;
                }
            }
            const GoldenEggScript& egg = *shown;
            section["egg"] = TraceWriter::Json{{"life", TraceRound(egg.eggLife)}, {"broken", egg.eggDestroyed}};
        }
        return section;
    });
}

}  // namespace rezo

/*
 * Registers a callback that builds the list of damageable objects from the scene each time it
 * runs. An object is taken by its IDamageable component, so one that is no Enemy, such as a
 * training dummy, is listed with name and position alone.
 */
#include "game/enemies/enemy_trace.h"

#include "engine/core/game_object.h"
#include "game/core/i_damageable.h"
#include "game/core/trace_values.h"
#include "game/enemies/enemy.h"

#include <string>

namespace rezo {

void AddEnemiesTraceSection(TraceWriter& trace) {
    trace.AddSection("enemies", [] {
        TraceWriter::Json enemies = TraceWriter::Json::array();
        for (GameObject* o : GameObject::AllObjects(false)) {
            if (o->name() == "Player" || !o->GetComponent<IDamageable>()) continue;
            TraceWriter::Json entry{{"name", o->name()}, {"pos", TracePosition(o->transform().position())}};
            if (const Enemy* e = o->GetComponent<Enemy>()) {
                entry["kind"] = std::string(EnemyKindName(e->kind));
                entry["life"] = TraceRound(e->life);
            }
            enemies.push_back(std::move(entry));
        }
        // With nothing to list, the section is still given, as an empty array.
        return std::optional<TraceWriter::Json>(std::move(enemies));
    });
}

}  // namespace rezo

/*
 * Adds a section to the trace that looks the scene up afresh each time its callback runs, keeping
 * no state between runs. Without modules it yields no value.
 */
#include "game/dungeon/fight_trace.h"

#include "engine/core/game_object.h"
#include "game/core/trace_values.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/module.h"

#include <vector>

namespace rezo {

void AddFightTraceSection(TraceWriter& trace) {
    trace.AddSection("fight", []() -> std::optional<TraceWriter::Json> {
        const std::vector<Module*> modules = FindObjectsOfType<Module>();
        if (modules.empty()) return std::nullopt;
        TraceWriter::Json shut = nullptr;
        for (const DoorSystem* doors : FindObjectsOfType<DoorSystem>()) {
            // The room is the parent of the object carrying the DoorSystem. If several have closed
            // doors, the last one found is reported.
            const GameObject* room = doors->doorsClosed ? doors->gameObject().parentObject() : nullptr;
            if (room) shut = room->name() + " at " + TracePosition(room->transform().position()).dump();
        }
        bool inLevel = false;
        // Without a player object inLevel stays false.
        if (GameObject* player = GameObject::Find("Player")) {
            for (const Module* m : modules) inLevel = inLevel || m->FootprintHolds(player->transform().position(), -1);
        }
        return TraceWriter::Json{{"shut", shut}, {"inLevel", inLevel}};
    });
}

}  // namespace rezo

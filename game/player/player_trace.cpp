/*
 * Registers a callback that looks the player up by name each time it runs, so it holds no pointer
 * to a player object that may since have been destroyed.
 */
#include "game/player/player_trace.h"

#include "engine/core/game_object.h"
#include "game/core/trace_values.h"

namespace rezo {

void AddPlayerTraceSection(TraceWriter& trace) {
    trace.AddSection("player", []() -> std::optional<TraceWriter::Json> {
        GameObject* player = GameObject::Find("Player");
        if (!player) return std::nullopt;
        const Transform& t = player->transform();
        return TraceWriter::Json{{"pos", TracePosition(t.position())}, {"yaw", TraceRound(t.eulerAngles().y)}};
    });
}

}  // namespace rezo

/*
 * Registers a callback that looks the bot up afresh each time the section is asked for, and gives
 * nothing, not an empty section, when there is no bot or it is not playing.
 */
#include "game/autoplay/bot_trace.h"

#include "game/autoplay/autoplay_bot.h"

#include <string>

namespace rezo {

void AddBotTraceSection(TraceWriter& trace) {
    trace.AddSection("bot", []() -> std::optional<TraceWriter::Json> {
        const AutoplayBot* bot = AutoplayBot::Find();
        if (!bot || !bot->playing()) return std::nullopt;
        const AutoplayBot::Decision& d = bot->decision();
        return TraceWriter::Json{{"goal", d.goal},
                                 {"target", d.target},
                                 {"state", std::string(BotStateName(d.state))},
                                 {"rooms", bot->roomsVisited()}};
    });
}

}  // namespace rezo

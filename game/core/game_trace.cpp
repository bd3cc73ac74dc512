/*
 * The run state reaches the writer's Json type as text, dumped and then parsed again.
 */
#include "game/core/game_trace.h"

#include "game/core/singleton.h"

namespace rezo {

void AddRunTraceSection(TraceWriter& trace) {
    trace.AddSection("run", [] {
        return std::optional<TraceWriter::Json>(TraceWriter::Json::parse(Singleton::Instance().ToJson().dump()));
    });
}

}  // namespace rezo

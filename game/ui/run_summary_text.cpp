/*
 * Puts one line about the last recorded run on a label when the scene starts, and empties the
 * label when there is no recorder or no such run.
 */
#include "game/ui/run_summary_text.h"

#include "engine/ui/text.h"
#include "game/records/run_recorder.h"

namespace rezo {

std::string RunSummaryText::Summary(const RunRecord& run) {
    std::string bosses;
    for (const BossRecord& b : run.bosses) {
        if (!b.beatenAt) continue;
        // The first beaten boss follows the count after a dot and later ones after commas, so two
        // give "2 · BEETLE BOSS, ONI".
        bosses += (bosses.empty() ? " · " : ", ") + b.name;
    }
    const std::string floor = run.floors.empty() ? "" : " · " + run.floors.back().scene;
    return "TIME " + FormatRunTime(run.duration) + "     FLOOR " + std::to_string(run.floorsReached()) + floor +
           "     BOSSES " + std::to_string(run.bossesBeaten()) + bosses + "     KILLS " + std::to_string(run.totalKills());
}

void RunSummaryText::Start() {
    Text* label = text.get();
    if (!label) return;
    const RunRecorder* recorder = RunRecorder::Find();
    const RunRecord* run = recorder ? recorder->lastRun() : nullptr;
    label->SetText(run ? Summary(*run) : "");
}

}  // namespace rezo

#pragma once
// RunSummaryText: the end scene's line about the run just ended: its time, the floor reached,
// the bosses beaten and the kills, as the run's record has them.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <string>

namespace rezo {

class Text;
struct RunRecord;

class RunSummaryText : public Behaviour {
public:
    Ref<Text> text;  // set by the template

    // "TIME 7:58   FLOOR 3 · REZO 2 Floor   BOSSES 2 · BEETLE BOSS, ONI   KILLS 16".
    static std::string Summary(const RunRecord& run);

protected:
    // The run ends as the scene loads, after it is built.
    void Start() override;
};

}  // namespace rezo

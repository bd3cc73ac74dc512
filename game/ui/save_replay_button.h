#pragma once
// SaveReplayButton: a menu button that saves the replay of everything played so far beside the
// run records (replays/ next to runs.db), and says on its label where it went or why it could
// not.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <string>

namespace rezo {

class Text;

class SaveReplayButton : public Behaviour {
public:
    Ref<Text> label;   // the button's label; set by the template
    Ref<Text> status;  // the line below it that names the file; set by the template

    void Save();
    // Where the next replay goes: replays/run-<run>.replay (or the time) beside the records.
    static std::string ReplayPath();
    // Saves; the file's path, or empty with `error`.
    static std::string SaveReplay(std::string& error);
};

}  // namespace rezo

// Fuzzes the reader of headless input scripts: every bad script must end in a ScriptError of one
// line, and every accepted event must hold values the run can use.
#include "engine/app/input_script.h"
#include "engine/input/controls.h"
#include "game/core/game_controls.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool declared = (rezo::ControlNames::Declare(rezo::GameControlNames()), true);
    (void)declared;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const rezo::ScriptEvent& e : rezo::InputScript::Parse(text, "fuzzed.json")) {
            const bool usable = std::isfinite(e.at) && e.at >= 0 && std::isfinite(e.duration) && e.duration >= 0 &&
                                std::isfinite(e.a.x) && std::isfinite(e.a.y) && std::isfinite(e.b.x) &&
                                std::isfinite(e.b.y) && std::isfinite(e.from) && std::isfinite(e.to);
            if (!usable) std::abort();
        }
    } catch (const rezo::ScriptError& e) {
        if (std::strchr(e.what(), '\n')) std::abort();
    }
    return 0;
}

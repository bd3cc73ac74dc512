/*
 * Converts between PadButton values and their text names through one table indexed by the enum
 * value. PadButtonFromName searches it and PadButtonName indexes it, so the two directions cannot
 * disagree.
 */
#include "engine/input/gamepad.h"

#include <array>

namespace rezo {
namespace {

// The order must match PadButton exactly, since position is the only link between name and value:
// "Back" sits at index 4 because PadButton::Back is 4. A button added to the enum needs its name
// at the same place here.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kNames = {"A",
                                                                                        "B",
                                                                                        "X",
                                                                                        "Y",
                                                                                        "Back",
                                                                                        "Guide",
                                                                                        "Start",
                                                                                        "LeftStick",
                                                                                        "RightStick",
                                                                                        "LeftShoulder",
                                                                                        "RightShoulder",
                                                                                        "DpadUp",
                                                                                        "DpadDown",
                                                                                        "DpadLeft",
                                                                                        "DpadRight",
                                                                                        "LeftTrigger",
                                                                                        "RightTrigger"};

}  // namespace

// The match is exact and case-sensitive: "DpadUp" gives the value 11, while "dpadup" gives
// nothing.
std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<PadButton>(i);
    }
    return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
    const size_t i = static_cast<size_t>(button);
    // PadButton::Count and values beyond it would index past the table, so they read as "None".
    // That word is not in the table, and PadButtonFromName returns nothing for it.
    return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace rezo

#pragma once
// The named controls of the game (on-screen buttons and their key and pad bindings), as used by
// headless scripts ("press": "dash") and read through Input::ControlDown.

#include <array>
#include <string_view>

namespace rezo {

inline constexpr std::array<std::string_view, 7> kControlNames = {"dash", "melee", "pause", "minimap",
                                                                  "view", "submit", "cancel"};

inline bool IsControlName(std::string_view name) {
    for (std::string_view c : kControlNames) {
        if (c == name) return true;
    }
    return false;
}

}  // namespace rezo

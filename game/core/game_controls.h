#pragma once
// The game's named controls: the on-screen buttons and what the bindings file and headless
// scripts may press ("press": "dash").

#include <string>
#include <vector>

namespace rezo {

inline std::vector<std::string> GameControlNames() {
    return {"dash", "melee", "pause", "minimap", "view", "submit", "cancel"};
}

}  // namespace rezo

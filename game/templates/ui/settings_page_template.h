#pragma once
// The SETTINGS page of the main menu and the pause menu: its canvas over theirs (hidden until
// opened), the tabs, the rows of each section, the bindings grid, the prompt that waits for a
// new press, and the page behaviour wired to them.

#include <string>

namespace rezo {

class Scene;
class SettingsPage;

SettingsPage& SpawnSettingsPage(Scene& scene);
// The objects' names of a row: "MasterVolume", "Dash".
std::string SettingsRowName(const std::string& label);

}  // namespace rezo

#pragma once
// ControlNames: the named controls a game reads through Input::ControlDown ("dash", "pause"...),
// as its on-screen buttons, its bindings file and headless scripts ("press": "dash") name them.
// The game declares them before it starts; a name it did not declare is a mistake in content.

#include <string>
#include <string_view>
#include <vector>

namespace rezo {

class ControlNames {
public:
    static void Declare(std::vector<std::string> names) { Store() = std::move(names); }
    static const std::vector<std::string>& All() { return Store(); }
    static bool Contains(std::string_view name) {
        for (const std::string& c : Store()) {
            if (c == name) return true;
        }
        return false;
    }

private:
    static std::vector<std::string>& Store() {
        static std::vector<std::string> names;
        return names;
    }
};

}  // namespace rezo

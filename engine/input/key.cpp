/*
 * Converts between Key values and their text names through one table indexed by the enum value.
 * Names builds the table on first use, and both lookups share it. The views point at string
 * literals, so returned names stay valid for the whole run.
 */
#include "engine/input/key.h"

#include <array>
#include <string>

namespace rezo {
namespace {

// The static local is filled once by the lambda, and later calls return the same array.
const std::array<std::string_view, static_cast<size_t>(Key::Count)>& Names() {
    static const std::array<std::string_view, static_cast<size_t>(Key::Count)> names = [] {
        std::array<std::string_view, static_cast<size_t>(Key::Count)> n{};
        static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
        static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        static const char* functions[] = {"F1", "F2", "F3", "F4", "F5", "F6",
                                          "F7", "F8", "F9", "F10", "F11", "F12"};
        n[static_cast<size_t>(Key::None)] = "None";
        // These three loops rely on the letters, digits and function keys each being consecutive
        // in Key. For example, i = 2 puts "C" two places after Key::A.
        for (int i = 0; i < 26; ++i) n[static_cast<size_t>(Key::A) + i] = letters[i];
        for (int i = 0; i < 10; ++i) n[static_cast<size_t>(Key::Num0) + i] = digits[i];
        for (int i = 0; i < 12; ++i) n[static_cast<size_t>(Key::F1) + i] = functions[i];
        n[static_cast<size_t>(Key::Space)] = "Space";
        n[static_cast<size_t>(Key::Enter)] = "Enter";
        n[static_cast<size_t>(Key::Escape)] = "Escape";
        n[static_cast<size_t>(Key::Tab)] = "Tab";
        n[static_cast<size_t>(Key::Backspace)] = "Backspace";
        n[static_cast<size_t>(Key::LeftShift)] = "LeftShift";
        n[static_cast<size_t>(Key::RightShift)] = "RightShift";
        n[static_cast<size_t>(Key::LeftCtrl)] = "LeftCtrl";
        n[static_cast<size_t>(Key::RightCtrl)] = "RightCtrl";
        n[static_cast<size_t>(Key::LeftAlt)] = "LeftAlt";
        n[static_cast<size_t>(Key::RightAlt)] = "RightAlt";
        n[static_cast<size_t>(Key::Up)] = "Up";
        n[static_cast<size_t>(Key::Down)] = "Down";
        n[static_cast<size_t>(Key::Left)] = "Left";
        n[static_cast<size_t>(Key::Right)] = "Right";
        return n;
    }();
    return names;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    const auto& names = Names();
    // Starts at 1, so the entry at index 0 can never be returned. Matching is case-sensitive.
    for (size_t i = 1; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    const size_t i = static_cast<size_t>(key);
    // The bounds test turns Key::Count or a larger value into "None" instead of reading past the
    // table.
    return i < Names().size() ? Names()[i] : "None";
}

}  // namespace rezo

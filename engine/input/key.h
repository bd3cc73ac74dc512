#pragma once
// Key: the keyboard keys the game can read, with their names as used by scripts and bindings.

#include <optional>
#include <string_view>

namespace rezo {

enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "A".."Z", "0".."9", "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift", ...,
// "Up", "Down", "Left", "Right", "F1".."F12". Case-sensitive.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace rezo

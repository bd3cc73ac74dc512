#pragma once
// Rich-text markup of the interface's labels: <b>bold</b>, <i>italic</i>, <u>underlined</u>,
// <color=#RRGGBB> (or #RRGGBBAA, or a name such as red) ... </color>, <size=N> (canvas units,
// or N% of the label's size) ... </size>, and <br> for a line break. A tag that is none of these
// (or is malformed) is shown as written, brackets included.

#include "engine/math/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rezo {

// A shown character with the style its tags gave it.
struct StyledChar {
    char32_t character = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Color> color;  // none: the label's colour
    float sizeScale = 1;         // a factor of the label's size
    std::optional<float> size;   // an absolute size, when set
};

// Splits marked-up text into the characters it shows, with their styles.
std::vector<StyledChar> ParseRichText(const std::string& text, bool richText = true);

// "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name (red, green, blue, yellow, white, black,
// orange, purple, cyan, magenta, grey/gray, lightblue, brown, pink, lime).
std::optional<Color> ParseColor(std::string_view value);

}  // namespace rezo

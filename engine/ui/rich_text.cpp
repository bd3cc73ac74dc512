/*
 * Turns a marked-up label string into styled characters. ParseRichText decodes the text and walks
 * it from left to right; a tag changes one running Style through ApplyTag, and each shown
 * character is stored with a copy of what that Style says at that moment. Tags therefore affect
 * what follows them and add no character of their own, apart from br. Colour values go through
 * ParseColor, which also works without any markup around it.
 */
#include "engine/ui/rich_text.h"

#include "engine/ui/font.h"

#include <cctype>
#include <charconv>

namespace rezo {
namespace {

// Bold, italic and underline count their open tags, so two nested b tags need two closings before
// the text turns regular. Colours and sizes are stacks: a closing tag drops the innermost entry
// and the one around it applies again.
struct Style {
    int bold = 0, italic = 0, underline = 0;
    std::vector<Color> colors;
    std::vector<std::pair<float, std::optional<float>>> sizes;  // (scale, absolute)
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // UTF-8 bytes can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote mark from counting as both its own opening and closing.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag body; false when it is not a tag of the markup.
bool ApplyTag(std::string_view body, Style& style) {
    const std::string lower = Lower(body);
    if (lower == "b") return ++style.bold, true;
    // The floor of 0 makes a stray closing tag harmless: at -1, the next opening tag would only
    // bring the count back to 0 and show nothing.
    if (lower == "/b") return style.bold = std::max(0, style.bold - 1), true;
    if (lower == "i") return ++style.italic, true;
    if (lower == "/i") return style.italic = std::max(0, style.italic - 1), true;
    if (lower == "u") return ++style.underline, true;
    if (lower == "/u") return style.underline = std::max(0, style.underline - 1), true;
    if (lower == "/color") {
        if (!style.colors.empty()) style.colors.pop_back();
        return true;
    }
    if (lower == "/size") {
        if (!style.sizes.empty()) style.sizes.pop_back();
        return true;
    }
    // The prefix is matched on the lowercase copy but the value is cut from body; Lower keeps the
    // length, so offset 6 fits both.
    if (lower.rfind("color=", 0) == 0) {
        auto c = ParseColor(Unquote(body.substr(6)));
        if (!c) return false;
        style.colors.push_back(*c);
        return true;
    }
    if (lower.rfind("size=", 0) == 0) {
        std::string_view v = Unquote(body.substr(5));
        const bool percent = !v.empty() && v.back() == '%';
        if (percent) v.remove_suffix(1);
        float n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The number must use up the whole value: for "12px" parsing stops at the p and the tag is
        // refused. Style is still untouched here, so the caller can show the tag as written.
        if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
        // "150%" is stored as a factor of 1.5, while a plain "20" is stored as an absolute size.
        if (percent) {
            style.sizes.push_back({n / 100.0f, std::nullopt});
        } else {
            style.sizes.push_back({1.0f, n});
        }
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        std::string_view h = value.substr(1);
        std::vector<int> d;
        for (char c : h) {
            const int x = Hex(c);
            if (x < 0) return std::nullopt;
            d.push_back(x);
        }
        // Joins two hex digits into one channel: 8 and 0 give 128 / 255, about 0.5. It reads d
        // unchecked, so call it only once the digit count is known.
        auto byte = [&](size_t i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
        if (d.size() == 6) return Color(byte(0), byte(2), byte(4), 1);
        if (d.size() == 8) return Color(byte(0), byte(2), byte(4), byte(6));
        // Dividing one digit by 15 equals doubling it: 8 gives 8 / 15, the same as 88 hex (136) /
        // 255.
        if (d.size() == 3) return Color(d[0] / 15.0f, d[1] / 15.0f, d[2] / 15.0f, 1);
        return std::nullopt;
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.8f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
        {"brown", {0.65f, 0.16f, 0.16f, 1}},
        {"pink", {1, 0.75f, 0.8f, 1}},
        {"lime", {0.75f, 1, 0, 1}},
    };
    const std::string lower = Lower(value);
    for (const auto& [name, color] : kNames) {
        if (lower == name) return color;
    }
    return std::nullopt;
}

std::vector<StyledChar> ParseRichText(const std::string& text, bool richText) {
    const std::u32string chars = DecodeUtf8(text);
    std::vector<StyledChar> out;
    Style style;
    auto emit = [&](char32_t c) {
        StyledChar s;
        s.character = c;
        s.bold = style.bold > 0;
        s.italic = style.italic > 0;
        s.underline = style.underline > 0;
        if (!style.colors.empty()) s.color = style.colors.back();
        // Runs from the outermost size tag to the innermost. An absolute size discards the factors
        // before it and later percentages multiply: 200%, then 20, then 50% gives size 20 with
        // scale 0.5, so 10 units.
        for (const auto& [scale, absolute] : style.sizes) {
            if (absolute) {
                s.size = absolute;
                s.sizeScale = 1;
            } else {
                s.sizeScale *= scale;
            }
        }
        out.push_back(s);
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        if (richText && chars[i] == U'<') {
            const size_t close = chars.find(U'>', i + 1);
            const size_t nextOpen = chars.find(U'<', i + 1);
            // A tag must close before the next opening bracket. In "a < b" followed by a real tag,
            // the first bracket is thus shown as text and the tag still works.
            if (close != std::u32string::npos && (nextOpen == std::u32string::npos || nextOpen > close)) {
                const std::string body = EncodeUtf8(chars.substr(i + 1, close - i - 1));
                if (Lower(body) == "br") {
                    emit(U'\n');
                    // Landing on the closing bracket is enough, as the loop's own increment steps
                    // past it.
                    i = close;
                    continue;
                }
                if (ApplyTag(body, style)) {
                    i = close;
                    continue;
                }
            }
        }
        emit(chars[i]);
    }
    return out;
}

}  // namespace rezo

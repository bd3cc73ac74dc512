/*
 * Turns a written line into text and tags, and a tag's body into a kind with its arguments.
 * SplitTagPieces cuts at the brackets, which puts text at even places and tags at odd ones, and
 * the other functions rely on that order. Tag bodies lose their spaces before their prefix is
 * compared. ParseDialogueTag reports a bad argument through the tag's problem text instead of
 * failing, and leaves the warning to the caller. Nothing is kept between calls.
 */
#include "game/dialogue/dialogue_tag.h"

#include <array>
#include <charconv>
#include <cmath>

namespace rezo {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The "="-separated part `n` of a body (0 is the tag's name), or nothing when there is none.
bool Part(std::string_view body, int n, std::string_view& out) {
    // Skips n equals signs, then reads up to the next one or the end. For "Anim=1=speak", part 1
    // starts at 5 and stops at the sign at 6, giving "1"; part 2 is "speak", and part 3 returns
    // false with `out` untouched.
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const size_t eq = body.find('=', start);
        if (eq == std::string_view::npos) return false;
        start = eq + 1;
    }
    const size_t end = body.find('=', start);
    out = body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return true;
}

bool ReadInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be the number, so "12a" fails, as does a value too big for an int. "-3"
    // is accepted here; the range is the reader's to check.
    return ec == std::errc() && end == text.data() + text.size();
}

// A decimal number written with a point or a comma.
bool ReadNumber(std::string_view text, float& out) {
    if (text.empty() || text.size() > 64) return false;
    std::string copy(text);
    // "1,5" becomes 1.5, while "1,2,3" becomes "1.2.3" and fails because reading stops at the
    // second point.
    for (char& c : copy) {
        if (c == ',') c = '.';
    }
    const auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), out);
    // from_chars also accepts "inf" and "nan", which would make no usable speed.
    return ec == std::errc() && end == copy.data() + copy.size() && std::isfinite(out);
}

// The kind keeps its default, so the reader runs nothing and just warns with the problem.
DialogueTag Malformed(std::string problem) {
    DialogueTag tag;
    tag.problem = std::move(problem);
    return tag;
}

DialogueTag IndexTag(DialogueTag::Kind kind, std::string_view body, std::string_view name) {
    std::string_view arg;
    DialogueTag tag;
    // Parts after the number are not looked at: "GoTo=3=x" still gives 3.
    if (!Part(body, 1, arg) || !ReadInt(arg, tag.index))
        return Malformed("\"" + std::string(name) + "\" needs a whole number, not \"" + std::string(arg) + "\"");
    tag.kind = kind;
    return tag;
}

}  // namespace

std::vector<std::string> SplitTagPieces(std::string_view line) {
    // Starts with one empty piece so that a line opening with a tag keeps the order: "<dance>hola"
    // gives "", "dance", "hola".
    std::vector<std::string> pieces(1);
    for (char c : line) {
        if (c == '<' || c == '>') {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    return pieces;
}

std::string JoinTextPieces(const std::vector<std::string>& pieces) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); i += 2) out += pieces[i];
    return out;
}

std::string ShownText(const std::vector<std::string>& pieces, bool chatBubble) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            out += pieces[i];
        } else if (!IsHiddenTag(WithoutSpaces(pieces[i]), chatBubble)) {
            // Tags that aren't hidden are put back with their spaces as written; the stripped copy
            // serves the test alone.
            out += "<" + pieces[i] + ">";
        }
    }
    return out;
}

// Lets "Go To = 4" match as "GoTo=4". Spaces within an animation's name are lost as well.
std::string WithoutSpaces(std::string_view body) {
    std::string out;
    out.reserve(body.size());
    for (char c : body) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

// Expects a body already without spaces. A game tag added to ParseDialogueTag for the box needs
// its prefix here too, or the label receives it as text.
bool IsHiddenTag(std::string_view body, bool chatBubble) {
    // "dance" is hidden in every label: the box's renderer would otherwise print it as written.
    if (StartsWith(body, "speed=") || StartsWith(body, "dance")) return true;
    if (chatBubble) return false;
    static constexpr std::array<std::string_view, 6> kHidden = {"GoTo=", "ActiveAnswers=", "Event=",
                                                                "Anim=", "popUp",          "cImage="};
    for (std::string_view prefix : kHidden) {
        if (StartsWith(body, prefix)) return true;
    }
    return false;
}

DialogueTag ParseDialogueTag(std::string_view written) {
    const std::string stripped = WithoutSpaces(written);
    // A view into `stripped`, as are the parts cut from it, so whatever the returned tag keeps
    // must be copied into a string.
    const std::string_view body = stripped;
    using Kind = DialogueTag::Kind;
    if (StartsWith(body, "speed=")) {
        std::string_view arg;
        DialogueTag tag;
        Part(body, 1, arg);
        // A speed of zero or below would never show the next letter.
        if (!ReadNumber(arg, tag.number) || tag.number <= 0)
            return Malformed("\"speed=\" needs a number above 0, not \"" + std::string(arg) + "\"");
        // The kind is set before the pace is checked: a speed that is too slow returns both a
        // problem and a usable number, and the reader warns yet applies it.
        tag.kind = Kind::Speed;
        // A crawl slower than this would hold a line for hours; the press that shows the whole
        // line waits for the letter under way.
        if (tag.number < kMinRevealSpeed) {
            tag.problem = "\"speed=" + std::string(arg) + "\" is slower than " + std::to_string(static_cast<int>(kMinRevealSpeed)) +
                          " letters a second, and reveals at that pace";
            tag.number = kMinRevealSpeed;
        }
        return tag;
    }
    if (StartsWith(body, "dance")) return {Kind::Dance};
    if (StartsWith(body, "GoTo=")) return IndexTag(Kind::GoTo, body, "GoTo=");
    if (StartsWith(body, "ActiveAnswers=")) return IndexTag(Kind::ActiveAnswers, body, "ActiveAnswers=");
    if (StartsWith(body, "Event=")) return IndexTag(Kind::Event, body, "Event=");
    if (StartsWith(body, "Anim=")) {
        std::string_view who, state;
        DialogueTag tag;
        // Both parts are required: "Anim=1" has no second one and "Anim=1=" has an empty one, so
        // both are malformed.
        if (!Part(body, 1, who) || !ReadInt(who, tag.index) || !Part(body, 2, state) || state.empty())
            return Malformed("\"Anim=\" needs a character number and an animation, as in Anim=1=speak");
        tag.kind = Kind::Anim;
        tag.state = std::string(state);
        return tag;
    }
    if (StartsWith(body, "popUp")) return {Kind::PopUp};
    if (StartsWith(body, "cImage=")) return IndexTag(Kind::CImage, body, "cImage=");
    // No kind and no problem: an unknown tag is not an error, since it may be the label's own
    // markup.
    return {};
}

}  // namespace rezo

#pragma once
// The markup of a line of dialogue: plain text with tags in angle brackets. Splitting a line at
// every "<" and ">" gives its pieces: text at even positions, tag bodies at odd ones (brackets
// need not balance). Some tags are the label's own rich text and stay in the shown text; the
// game's own tags (reveal speed, jumps, answers, portraits, pop-ups, dancing words) are run by
// the reader when the reveal reaches them. A tag body is matched with its spaces removed.

#include <string>
#include <string_view>
#include <vector>

namespace rezo {

// One tag body as the reader runs it.
struct DialogueTag {
    enum class Kind { None, Speed, Dance, GoTo, ActiveAnswers, Event, Anim, PopUp, CImage };
    Kind kind = Kind::None;
    float number = 0;   // Speed: letters per second
    int index = 0;      // GoTo, ActiveAnswers, Event: a line or answer set; Anim: the character; CImage: the picture
    std::string state;  // Anim: the animation's name
    // Set when the body names one of the game's tags but its argument is malformed; the kind is
    // then None and the tag does nothing.
    std::string problem;
};

// The pieces of a line: text, tag body, text, ... (a line without brackets is one piece).
std::vector<std::string> SplitTagPieces(std::string_view line);
// The text pieces joined, every tag dropped.
std::string JoinTextPieces(const std::vector<std::string>& pieces);
// The text a label shows: text pieces as they are, the game's hidden tags dropped, every other
// tag put back as "<" body ">" with its spaces as written.
std::string ShownText(const std::vector<std::string>& pieces, bool chatBubble);

std::string WithoutSpaces(std::string_view body);
// Whether a tag body (spaces removed) is kept out of the shown text.
bool IsHiddenTag(std::string_view body, bool chatBubble);
// Reads a tag body (spaces are removed here); the first of the game's tags it starts with wins.
DialogueTag ParseDialogueTag(std::string_view body);

// The slowest reveal a "speed=" tag gives, in letters a second (a slower one is raised to it, and
// the tag's problem says so).
inline constexpr float kMinRevealSpeed = 2.0f;

}  // namespace rezo

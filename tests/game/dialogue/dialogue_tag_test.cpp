// The markup of dialogue lines: splitting, the shown text, and reading the game's tags.
#include "game/dialogue/dialogue_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo {
namespace {

using Pieces = std::vector<std::string>;

TEST(DialogueTagTest, SplitsAtEveryBracket) {
    struct Case {
        const char* line;
        Pieces pieces;
    };
    const Case cases[] = {
        {"Bob<speed=20>Hi<b>there</b><GoTo=3>", {"Bob", "speed=20", "Hi", "b", "there", "/b", "", "GoTo=3", ""}},
        {"plain words", {"plain words"}},
        {"", {""}},
        {"a < b", {"a ", " b"}},               // a lone "<"
        {"a > b<c", {"a ", " b", "c"}},        // a lone ">" opens a body up to the next bracket
        {"<<dance>>", {"", "", "dance", "", ""}},  // nested-looking
        {"x< GoTo = 2 >y", {"x", " GoTo = 2 ", "y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitTagPieces(c.line), c.pieces) << c.line;
}

TEST(DialogueTagTest, ShownTextHidesTheGameTagsByLabel) {
    const Pieces pieces = SplitTagPieces("A<speed=5>B<dance>C<GoTo=1>D< Anim = 1 = speak >E<popUpNow>F<cImage=1>G<b>H</b>");
    EXPECT_EQ(JoinTextPieces(pieces), "ABCDEFGH");
    EXPECT_EQ(ShownText(pieces, false), "ABCDEFG<b>H</b>");
    // A bubble hides only speed and dance; the rest shows as written, spaces kept.
    EXPECT_EQ(ShownText(pieces, true), "ABC<GoTo=1>D< Anim = 1 = speak >E<popUpNow>F<cImage=1>G<b>H</b>");
}

TEST(DialogueTagTest, ReadsTagsAndRefusesMalformedArguments) {
    using Kind = DialogueTag::Kind;
    struct Case {
        const char* body;
        Kind kind;
        int index;
        bool problem;
    };
    const Case cases[] = {
        {"GoTo=3", Kind::GoTo, 3, false},
        {" GoTo = 2 ", Kind::GoTo, 2, false},
        {"GoTo=3=4", Kind::GoTo, 3, false},  // the argument ends at the next "="
        {"ActiveAnswers=1", Kind::ActiveAnswers, 1, false},
        {"Event=7", Kind::Event, 7, false},
        {"cImage=0", Kind::CImage, 0, false},
        {"Anim=2=wait", Kind::Anim, 2, false},
        {"popUpNow", Kind::PopUp, 0, false},
        {"dance", Kind::Dance, 0, false},
        {"GoTo=", Kind::None, 0, true},
        {"GoTo=two", Kind::None, 0, true},
        {"GoTo=1.5", Kind::None, 0, true},
        {"ActiveAnswers=x", Kind::None, 0, true},
        {"Anim=1", Kind::None, 0, true},
        {"Anim=1=", Kind::None, 0, true},
        {"Anim==speak", Kind::None, 0, true},
        {"speed=fast", Kind::None, 0, true},
        {"speed=0", Kind::None, 0, true},  // would never show the next letter
        {"speed=-3", Kind::None, 0, true},
        {"b", Kind::None, 0, false},
        {"", Kind::None, 0, false},
        {"goto=1", Kind::None, 0, false},  // tags are case-sensitive
    };
    for (const Case& c : cases) {
        const DialogueTag tag = ParseDialogueTag(c.body);
        EXPECT_EQ(tag.kind, c.kind) << c.body;
        if (c.kind != Kind::None) {
            EXPECT_EQ(tag.index, c.index) << c.body;
        }
        EXPECT_EQ(!tag.problem.empty(), c.problem) << c.body;
    }
    EXPECT_EQ(ParseDialogueTag("Anim=2=wait").state, "wait");
    EXPECT_FLOAT_EQ(ParseDialogueTag("speed=2.5").number, 2.5f);
    EXPECT_FLOAT_EQ(ParseDialogueTag("speed=2,5").number, 2.5f);
}

}  // namespace
}  // namespace rezo

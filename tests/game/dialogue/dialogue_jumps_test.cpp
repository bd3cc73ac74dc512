// A conversation's jumps are read before it is shown: a loop of GoTo jumps with no choice and no
// end is found with its lines; long lines are cut outside their tags; a crawl is sped up.
#include "game/dialogue/dialogue_jumps.h"

#include "game/dialogue/dialogue_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo {
namespace {

struct JumpCase {
    const char* label;
    std::vector<std::string> lines;
    std::vector<int> loop;
};

class EndlessJumps : public ::testing::TestWithParam<JumpCase> {};

TEST_P(EndlessJumps, AreFoundWithTheirLines) { EXPECT_EQ(FindEndlessJumps(GetParam().lines), GetParam().loop); }

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessJumps,
    ::testing::Values(JumpCase{"LineZeroToItself", {"<GoTo=0>"}, {0}},
                      JumpCase{"ThroughThreeLines", {"Hi<GoTo=1>", "a<GoTo=2>", "b<GoTo=1>"}, {1, 2}},
                      JumpCase{"TheLastJumpOfALineWins", {"<GoTo=0>x<GoTo=1>", "end"}, {}},
                      JumpCase{"AChoiceBreaksTheLoop", {"a<GoTo=1>", "b<ActiveAnswers=0><GoTo=0>"}, {}},
                      JumpCase{"APopUpHandsOver", {"a<GoTo=1>", "b<popUp><GoTo=0>"}, {}},
                      JumpCase{"AJumpPastTheEndEnds", {"a<GoTo=5>"}, {}},
                      JumpCase{"IntoAnEndingChain", {"a<GoTo=1>", "b<GoTo=2>", "c", "d<GoTo=1>"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DialogueLine, ALongLineIsCutBeforeATagItWouldLeaveOpen) {
    const std::string shortLine = "Vega<b>hi</b>";
    EXPECT_EQ(CutDialogueLine(shortLine), shortLine);
    const std::string prefix(kMaxDialogueLineBytes - 3, 'a');
    const std::string cut = CutDialogueLine(prefix + "<dance>word");
    EXPECT_EQ(cut, prefix);
    EXPECT_LE(CutDialogueLine(std::string(100000, 'x')).size(), kMaxDialogueLineBytes);
}

TEST(DialogueTag, ACrawlIsRaisedToTheSlowestRevealWithItsProblem) {
    const DialogueTag crawl = ParseDialogueTag("speed=0.001");
    EXPECT_EQ(crawl.kind, DialogueTag::Kind::Speed);
    EXPECT_FLOAT_EQ(crawl.number, kMinRevealSpeed);
    EXPECT_NE(crawl.problem.find("slower than"), std::string::npos);
    EXPECT_TRUE(ParseDialogueTag("speed=16").problem.empty());
}

}  // namespace
}  // namespace rezo

// The README's copy of `rezo --help` stays the same as the executable's own text.
#include "engine/app/command_line.h"
#include "game/game_help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(Readme, HelpBlockMatchesTheExecutable) {
    std::ifstream in(std::string(REZO_DATA_DIR) + "/../README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const size_t start = readme.find("```\nUsage: rezo");
    ASSERT_NE(start, std::string::npos) << "the README has no help block";
    const size_t end = readme.find("```", start + 4);
    const std::string block = readme.substr(start + 4, end - start - 4);
    std::string help = rezo::HelpText(rezo::GameHelpText());
    help = help.substr(help.find("Usage: rezo"));  // the README gives the title line itself
    EXPECT_EQ(block, help);
}

}  // namespace

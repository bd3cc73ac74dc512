// The log keeps the most recent lines while keeping is on, and a line nobody reads is neither
// made nor kept.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace rezo {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    void TearDown() override {
        Log::SetKeeping(true);
        Log::SetStderrLevel(LogLevel::Warning);
        Log::Clear();
    }
};

TEST_F(LogTest, ALineIsMadeOnlyForSomeoneWhoReadsIt) {
    int made = 0;
    auto make = [&] {
        ++made;
        return std::string("made");
    };
    Log::SetKeeping(false);
    Log::Info(make);
    EXPECT_EQ(made, 0) << "neither kept nor at standard error's level";
    Log::SetStderrLevel(LogLevel::Error);
    EXPECT_TRUE(Log::Wanted(LogLevel::Error)) << "standard error reads it";
    EXPECT_FALSE(Log::Wanted(LogLevel::Warning));
    EXPECT_TRUE(Log::Lines().empty()) << "not kept";
    Log::SetKeeping(true);
    Log::Info(make);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(Log::Contains("made"));
}

TEST_F(LogTest, KeepsTheMostRecentLinesAndPositionsStillNameThem) {
    const size_t cap = Log::kMaxKeptLines;
    for (size_t i = 0; i < cap + 10; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_EQ(Log::Lines().size(), cap);
    EXPECT_EQ(Log::TotalCount(), cap + 10);
    EXPECT_EQ(Log::Lines().front().text, "line 10");
    const size_t cursor = Log::TotalCount();
    Log::Info("after");
    EXPECT_EQ(Log::TextsSince(cursor), std::vector<std::string>{"after"});
    // Not kept for a while: the count goes on, so a position taken before still names new lines.
    Log::SetKeeping(false);
    Log::Info("unkept");
    Log::SetKeeping(true);
    const size_t later = Log::TotalCount();
    EXPECT_EQ(later, cap + 12);
    Log::Info("kept again");
    EXPECT_EQ(Log::TextsSince(later), std::vector<std::string>{"kept again"});
    EXPECT_EQ(Log::TextsSince(cursor), std::vector<std::string>{"kept again"});
}

}  // namespace
// A warning made every frame reaches standard error once, and its count at the end; the kept
// lines (the trace's) still hold every one.
TEST_F(LogTest, ARepeatedWarningIsWrittenOnceWithItsCount) {
    Log::SetStderrLevel(LogLevel::Warning);
    Log::WriteRepeatCounts();  // counts of earlier tests in this process
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) Log::Warning("animation event \"Hit\" on \"Robot\" has no receiver");
    Log::Warning("another warning");
    Log::WriteRepeatCounts();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "[warning] animation event \"Hit\" on \"Robot\" has no receiver\n"
              "[warning] another warning\n"
              "[warning] animation event \"Hit\" on \"Robot\" has no receiver (written 1000 times in all)\n");
    EXPECT_EQ(Log::Count("another warning"), 1u);
    EXPECT_EQ(Log::Count("animation event \"Hit\" on \"Robot\" has no receiver"), 1000u);
}

}  // namespace rezo

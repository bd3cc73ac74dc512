// The run state: made once on first use with its start values, replaced by assignment, and
// written whole to the trace.
#include "game/core/singleton.h"

#include "game/core/pasiva.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace rezo {
namespace {

using nlohmann::json;

// Every property with the value it has when the run state is made.
const json kStartValues = {
    {"ActualWeapon", 0},
    {"ActualBullet", 0},
    {"WeaponType", 0},
    {"Atack", false},
    {"CanMove", false},
    {"StopTime", 0.0},
    {"CurrentBossLife", 0.0},
    {"IsDisolving", false},
    {"ChangeScene", false},
    {"InCinematic", false},
    {"PlayerLife", 0.0},
    {"ExtraDamage", 1.0},
    {"ExtraLife", 1.0},
    {"ExtraSpeed", 1.0},
    {"P_ExtraDamage", 0.25},
    {"P_ExtraLife", 0.25},
    {"P_ExtraSpeed", 0.25},
    {"IsInOniRoom", false},
    {"RewardAdUsed", false},
    {"LoadingScreenRunning", false},
    {"LoggedIn", false},
    {"Pasivas", {false, false, false}},
    {"ListPasivas", {nullptr, nullptr, nullptr}},
};

// Keeps only the names of an object's entries. Comparing the two sets also catches a property that
// the trace has gained but the table of start values lacks, which a loop over the table alone
// would miss.
std::set<std::string> Keys(const json& j) {
    std::set<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.insert(key);
    return keys;
}

// The instance is static and would carry values from one test into the next. It is dropped before
// each test because an earlier suite may have left one, and afterwards for the suites that follow.
class SingletonTest : public ::testing::Test {
protected:
    // Leave no instance behind, so the next reader of Instance() makes its own.
    void SetUp() override { Singleton::SetInstance(nullptr); }
    void TearDown() override { Singleton::SetInstance(nullptr); }
};

TEST_F(SingletonTest, FirstUseMakesOneInstanceWithTheStartValues) {
    Singleton& first = Singleton::Instance();
    Singleton& second = Singleton::Instance();
    // Equal addresses show that the second call returned the same object and not an equal copy.
    EXPECT_EQ(&first, &second);

    const json state = first.ToJson();
    EXPECT_EQ(Keys(state), Keys(kStartValues));
    for (const auto& [name, expected] : kStartValues.items()) {
        // The state is const, and nlohmann's operator[] on a const object is undefined for a
        // missing key, so the name is looked up first and the test stops if it is absent.
        ASSERT_TRUE(state.contains(name)) << name;
        EXPECT_EQ(state[name], expected) << name;
    }
    // 0, 0.25 and 1 are exact in binary, so the floats can be compared without a tolerance.
    EXPECT_EQ(first.ExtraLife(), 1.0f);
    EXPECT_EQ(first.P_ExtraSpeed(), 0.25f);
    EXPECT_EQ(first.PlayerLife(), 0.0f);
}

TEST_F(SingletonTest, ValuesPersistAcrossReadsUntilAnInstanceIsAssigned) {
    Singleton::Instance().SetPlayerLife(450);
    Singleton::Instance().SetCanMove(true);
    EXPECT_EQ(Singleton::Instance().PlayerLife(), 450.0f);

    auto replacement = std::make_unique<Singleton>();
    // Taken before the move, which leaves the unique_ptr empty. SetInstance takes ownership, and
    // the address shows that this very object is then in use.
    Singleton* raw = replacement.get();
    Singleton::SetInstance(std::move(replacement));
    EXPECT_EQ(&Singleton::Instance(), raw);
    // The 450 and the true belonged to the old instance; the new one has its own start values.
    EXPECT_EQ(Singleton::Instance().PlayerLife(), 0.0f);
    EXPECT_FALSE(Singleton::Instance().CanMove());
}

// Each setter must land in the field that its own name reads back and writes to the trace.
TEST_F(SingletonTest, EachPropertyIsWrittenUnderItsOwnName) {
    // The numbers all differ, so a setter that lands in another numeric field shows up: if
    // SetExtraLife(13) wrote ExtraDamage, the trace would hold 13 where 12 is expected and
    // ExtraLife would still be 1. The flags start false, so each true proves that its setter had
    // an effect.
    Singleton& s = Singleton::Instance();
    s.SetActualWeapon(1);
    s.SetActualBullet(2);
    s.SetWeaponType(3);
    s.SetAtack(true);
    s.SetCanMove(true);
    s.SetStopTime(5);
    s.SetCurrentBossLife(6);
    s.SetIsDisolving(true);
    s.SetChangeScene(true);
    s.SetInCinematic(true);
    s.SetPlayerLife(11);
    s.SetExtraDamage(12);
    s.SetExtraLife(13);
    s.SetExtraSpeed(14);
    s.SetP_ExtraDamage(15);
    s.SetP_ExtraLife(16);
    s.SetP_ExtraSpeed(17);
    s.SetIsInOniRoom(true);
    s.SetRewardAdUsed(true);
    s.SetLoadingScreenRunning(true);
    s.SetLoggedIn(true);

    // The two passive arrays are left out because they are set by slot and have a test of their
    // own below.
    const json expected = {
        {"ActualWeapon", 1},      {"ActualBullet", 2},
        {"WeaponType", 3},        {"Atack", true},
        {"CanMove", true},        {"StopTime", 5.0},
        {"CurrentBossLife", 6.0}, {"IsDisolving", true},
        {"ChangeScene", true},    {"InCinematic", true},
        {"PlayerLife", 11.0},     {"ExtraDamage", 12.0},
        {"ExtraLife", 13.0},      {"ExtraSpeed", 14.0},
        {"P_ExtraDamage", 15.0},  {"P_ExtraLife", 16.0},
        {"P_ExtraSpeed", 17.0},   {"IsInOniRoom", true},
        {"RewardAdUsed", true},   {"LoadingScreenRunning", true},
        {"LoggedIn", true},
    };
    const json state = s.ToJson();
    for (const auto& [name, value] : expected.items()) EXPECT_EQ(state[name], value) << name;

    EXPECT_EQ(s.ActualBullet(), 2);
    EXPECT_EQ(s.CurrentBossLife(), 6.0f);
    EXPECT_EQ(s.P_ExtraLife(), 16.0f);
    EXPECT_TRUE(s.LoadingScreenRunning());
}

TEST_F(SingletonTest, PassiveSlotsAreSeparateAndStartEmpty) {
    Singleton& s = Singleton::Instance();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.GetPasivas(i)) << i;
        EXPECT_EQ(s.GetListPasivas(i), nullptr) << i;
    }

    const Pasiva fire{4, 30.0f, Color::red, "Fuego", "fire_passive"};
    // The flag goes to slot 1 and the passive to slot 2, so a setter that touched both arrays or
    // the wrong slot would be noticed.
    s.SetPasivas(1, true);
    s.SetListPasivas(2, &fire);

    EXPECT_FALSE(s.GetPasivas(0));
    EXPECT_TRUE(s.GetPasivas(1));
    EXPECT_FALSE(s.GetPasivas(2));
    EXPECT_EQ(s.GetListPasivas(1), nullptr);
    // The slot hands back the address it was given, so it holds a pointer and no copy; the passive
    // has to outlive its use there.
    EXPECT_EQ(s.GetListPasivas(2), &fire);

    const json state = s.ToJson();
    EXPECT_EQ(state["Pasivas"], json({false, true, false}));
    // The trace shows a passive by its last field, "fire_passive", and not by "Fuego"; an empty
    // slot is written as null.
    EXPECT_EQ(state["ListPasivas"], json({nullptr, nullptr, "fire_passive"}));
}

#ifndef NDEBUG
// Built only without NDEBUG, the macro that turns assert off. The threadsafe style runs each dying
// statement in a freshly started copy of the test program, so the crash does not end this one.
TEST_F(SingletonTest, SlotIndexOutsideTheThreeSlotsIsAProgrammingError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 3 is one past the last slot and -1 one before the first. The second argument must appear in
    // what the dying process prints to stderr.
    EXPECT_DEATH(Singleton::Instance().SetPasivas(3, true), "passive slot");
    EXPECT_DEATH(Singleton::Instance().GetListPasivas(-1), "passive slot");
}
#endif

}  // namespace
}  // namespace rezo

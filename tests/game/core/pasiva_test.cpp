// The passives shipped in data/ load, and a bad passive file stops with one line.
#include "game/core/pasiva.h"

#include "engine/content/asset_library.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

TEST(Pasiva, ShippedPassivesLoad) {
    AssetLibrary<Pasiva> passives;
    passives.LoadDirectory(DataPath("passives"), ReadPasiva);
    const Pasiva* empty = passives.Find("Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->numEffect, 0);
    // Every elemental effect has a passive.
    for (int effect = 1; effect <= 5; ++effect) {
        bool found = false;
        for (const Pasiva* p : passives.All()) found = found || p->numEffect == effect;
        EXPECT_TRUE(found) << effect;
    }
}

TEST(Pasiva, ChanceAbove100IsRefused) {
    JsonReader r = JsonReader::Parse(R"({"numEffect": 1, "porcentage": 150, "color": "#FFFFFF"})", "p.json");
    try {
        ReadPasiva(r, "p");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "p.json: porcentage: 150 is out of range 0 to 100");
    }
}

}  // namespace
}  // namespace rezo

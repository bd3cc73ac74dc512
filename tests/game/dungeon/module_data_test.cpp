#include "game/dungeon/module_data.h"

#include "engine/content/content_error.h"
#include "engine/content/asset_library.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/room_script.h"
#include "game/templates/module_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rezo::testing {
namespace {

TEST(ModuleDataTest, EveryModuleFileLoadsAndBuilds) {
    TestWorld world;
    ModuleParts parts;
    parts.wallPiece = MakeWallPieceTemplate();
    parts.door = MakeDoorTemplate();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("modules"))) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const ModuleData data = LoadModuleData(name);
        GameObject& module = Instantiate(*MakeModuleTemplate(data, parts));
        Module* behaviour = module.GetComponent<Module>();
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->GetExits().size(), data.exits.size());
        if (auto* room = module.GetComponent<RoomScript>()) {
            EXPECT_EQ(room->connectors.size(), data.exits.size());
        }
        ++files;
    }
    EXPECT_GE(files, 14);
}

struct BadModule {
    const char* json;
    const char* field;
};

class BadModuleTest : public ::testing::TestWithParam<BadModule> {};

TEST_P(BadModuleTest, IsRejectedWithOneLineNamingFileAndField) {
    try {
        JsonReader r = JsonReader::Parse(GetParam().json, "bad.json");
        ReadModuleData(r, "bad");
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.find('\n'), std::string::npos);
        EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
    }
}

#define MODULE_HEAD R"("tag": "Room", "footprint": {"size": [10, 4, 10]}, )"
INSTANTIATE_TEST_SUITE_P(
    Files, BadModuleTest,
    ::testing::Values(
        BadModule{R"({"kind": "cave", )" MODULE_HEAD R"("exits": [{"position": [0, 0, 5]}]})", "kind"},
        BadModule{R"({"kind": "hall", )" MODULE_HEAD R"("exits": []})", "exits"},
        BadModule{R"({"kind": "room", )" MODULE_HEAD R"("exits": [{"position": [0, 0, 5]}]})", "walls"},
        BadModule{R"({"kind": "room", )" MODULE_HEAD
                  R"("exits": [{"position": [0, 0, 5]}], "walls": [{"position": [0, 0, 5], "exit": 3}]})",
                  "exit"},
        BadModule{R"({"kind": "hall", )" MODULE_HEAD
                  R"("exits": [{"position": [0, 0, 5]}], "enemies": {"min": 1, "max": 2}})", "max"},
        BadModule{R"({"kind": "treasure", )" MODULE_HEAD R"("exits": [{"position": [0, 0, 5]}]})",
                  "weaponStands"},
        BadModule{R"({"kind": "hall", )" MODULE_HEAD R"("exits": [{"position": [0, 0, 5]}], "colour": 1})",
                  "colour"}));

}  // namespace
}  // namespace rezo::testing

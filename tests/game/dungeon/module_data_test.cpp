/*
 * Checks how module JSON becomes ModuleData and how that data becomes live game objects. Text
 * enters either by name through LoadModuleData, which finds the file on disk, or through
 * JsonReader::Parse and ReadModuleData for JSON written inside a test. The resulting data goes
 * with a ModuleParts to MakeModuleTemplate, and the template is instantiated in a TestWorld, which
 * has to exist first. Bad input is covered by one parameterised test fed from three tables of
 * cases, which build their JSON by joining string macros. The last tests step the world before
 * looking at batches, pickups or the navigation mesh.
 */
#include "game/dungeon/module_data.h"

#include "engine/content/content_error.h"
#include "engine/content/asset_library.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batching.h"
#include "engine/math/vector_math.h"
#include "game/dungeon/dungeon_generator.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/room_script.h"
#include "game/dungeon/static_geometry.h"
#include "game/enemies/collect_improves.h"
#include "game/templates/improvement_pickup_template.h"
#include "game/templates/minimap_marker.h"
#include "game/templates/module_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <glm/geometric.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace rezo::testing {
namespace {

// Runs over the shipped data itself, so a new module file is covered as soon as it lies in the
// directory. The wall piece and door templates are handed in because rooms and halls alike go
// through the same ModuleParts.
TEST(ModuleDataTest, EveryModuleFileLoadsAndBuilds) {
    TestWorld world;
    ModuleParts parts;
    parts.wallPiece = MakeWallPieceTemplate();
    parts.door = MakeDoorTemplate();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("modules"))) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // Puts the module's name into the message of a failure below, which would otherwise not
        // say which file was being read.
        SCOPED_TRACE(name);
        const ModuleData data = LoadModuleData(name);
        GameObject& module = Instantiate(*MakeModuleTemplate(data, parts));
        Module* behaviour = module.GetComponent<Module>();
        // An ASSERT rather than an EXPECT, since the next line dereferences the pointer.
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->GetExits().size(), data.exits.size());
        // Modules without a RoomScript skip this check; those that have one must hold as many
        // connectors as the file has exits.
        if (auto* room = module.GetComponent<RoomScript>()) {
            EXPECT_EQ(room->connectors.size(), data.exits.size());
        }
        ++files;
    }
    // With an empty directory the loop would check nothing and still pass; the lower bound rules
    // that out. Adding modules keeps it true, while removing some may call for a smaller number.
    EXPECT_GE(files, 14);
}

// A module file read again gives what its text says now: the same text is not parsed twice, but
// a file changed between two loads (or broken) is read afresh.
TEST(ModuleDataTest, ReadingAgainFollowsTheFile) {
    // The process id keeps test processes running at the same time from writing to each other's
    // hall.json.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rezo-modules-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "modules");
    const std::string file = (dir / "modules" / "hall.json").string();
    // The stream closes when the lambda returns, so the whole text is in the file before the next
    // load reads it.
    auto write = [&](const std::string& text) {
        std::ofstream out(file, std::ios::trunc);
        out << text;
    };
    // Gives a square hall with its exit on the +z edge: side 20 yields the size [20, 4, 20] and
    // the exit [0, 0, 10]. The half is an integer division, so sides should be even.
    auto hall = [](int side) {
        const std::string half = std::to_string(side / 2);
        return R"({"kind": "hall", "tag": "Hall", "footprint": {"size": [)" + std::to_string(side) + ", 4, " +
               std::to_string(side) + R"(]}, "exits": [{"position": [0, 0, )" + half + "]}]}";
    };
    const char* was = std::getenv("REZO_DATA");
    // Copied because the pointer from getenv may no longer be valid once setenv has changed the
    // variable. Afterwards `was` is only tested for null, which tells an unset variable from an
    // empty one.
    const std::string kept = was ? was : "";
    ::setenv("REZO_DATA", dir.c_str(), 1);
    write(hall(20));
    EXPECT_EQ(LoadModuleData("hall").footprintSize.x, 20.0f);
    // The file is unchanged since the load above, so this covers the repeated read: it must still
    // give complete data, exits included.
    EXPECT_EQ(LoadModuleData("hall").exits.size(), 1u);
    // The new text is exactly as long as the old one (20 becomes 30, 10 becomes 15), so the file's
    // size alone cannot reveal the change.
    write(hall(30));
    EXPECT_EQ(LoadModuleData("hall").footprintSize.x, 30.0f);
    // An unknown kind makes the load throw, even though good data was read from this same path
    // just before.
    write(R"({"kind": "cave"})");
    EXPECT_THROW(LoadModuleData("hall"), ContentError);
    // The same text as the last good version: the failed load in between must not stop it from
    // loading again.
    write(hall(30));
    EXPECT_EQ(LoadModuleData("hall").footprintSize.x, 30.0f);
    // The environment belongs to the whole process, so the earlier state is put back for the tests
    // that run later, including the state of not being set at all.
    if (was) {
        ::setenv("REZO_DATA", kept.c_str(), 1);
    } else {
        ::unsetenv("REZO_DATA");
    }
    std::filesystem::remove_all(dir);
}

// One rejected input: the JSON text and a piece of text that the error message has to contain.
// That piece may be a key, an indexed path such as lights[0].range, or words such as "spawn
// point".
struct BadModule {
    const char* json;
    const char* field;
};

// Needs no state of its own; it exists so that several tables can be instantiated for the same
// test body, told apart by their prefixes.
class BadModuleTest : public ::testing::TestWithParam<BadModule> {};

TEST_P(BadModuleTest, IsRejectedWithOneLineNamingFileAndField) {
    try {
        // Parsing sits inside the try as well, so a ContentError from either step is judged by the
        // same rules. The name given here is the one looked for in the message.
        JsonReader r = JsonReader::Parse(GetParam().json, "bad.json");
        ReadModuleData(r, "bad");
        // Reached only if nothing was thrown, meaning that the bad input was taken as valid.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        // The message must stay on a single line, so text passed on from a nested error may not
        // bring a line break with it.
        EXPECT_EQ(what.find('\n'), std::string::npos);
        EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
    }
}

// Leaves out the kind, which differs between cases, and ends in a comma so that a case can go
// straight on with its next key. The compiler joins the neighbouring literals into one string.
#define MODULE_HEAD R"("tag": "Room", "footprint": {"size": [10, 4, 10]}, )"
// Covers the basic rules of a module: a known kind, at least one exit, walls for a room, weapon
// stands for a treasure room and no unknown keys. A wall that names exit 3 fails because the only
// exit has index 0. The enemy count of up to 2 fails because the hall has no spawn points to hold
// them.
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

// A hall of 20 x 20 with its one exit on the +z side and a spawn point near the -x wall, for the
// decor's errors.
#define DECOR_HEAD                                                                               \
    R"({"kind": "hall", "tag": "Hall", "footprint": {"size": [20, 4, 20]},)"                      \
    R"("exits": [{"position": [0, 0, 10]}],)"                                                    \
    R"("spawners": [{"tag": "SpawnRezo_Melee_CrazyRobot", "points": [{"position": [-6, 0, -6]}]}],)"
// A single valid light, repeated five times in the first case below, so that it is the number of
// lights that gets refused and not one of their fields.
#define LIGHT R"({"position": [0, 2, 0]})"
INSTANTIATE_TEST_SUITE_P(
    Decor, BadModuleTest,
    ::testing::Values(
        BadModule{DECOR_HEAD R"("lights": [)" LIGHT "," LIGHT "," LIGHT "," LIGHT "," LIGHT "]}", "lights"},
        BadModule{DECOR_HEAD R"("lights": [{"position": [0, 2, 0], "range": 0}]})", "lights[0].range"},
        BadModule{DECOR_HEAD R"("lights": [{"position": [30, 2, 0]}]})", "lights[0].position"},
        BadModule{DECOR_HEAD R"("props": [{"kind": "statue", "position": [0, 0, 0]}]})", "props[0].kind"},
        BadModule{DECOR_HEAD R"("props": [{"kind": "crate", "position": [0, 0, 0], "size": [1, 1, 1]}]})",
                  "props[0].size"},
        BadModule{DECOR_HEAD R"("props": [{"kind": "strip", "position": [0, 0, 0]}]})", "props[0].size"},
        BadModule{DECOR_HEAD R"("props": [{"kind": "crate", "position": [0, 0, 0], "scale": 9}]})",
                  "props[0].scale"},
        BadModule{DECOR_HEAD R"("props": [{"kind": "crate", "position": [0, 0, 13]}]})", "props[0].position"},
        // In front of the doorway, and on the spawn point.
        BadModule{DECOR_HEAD R"("props": [{"kind": "crate", "position": [3, 0, 4]}]})", "exit 0"},
        BadModule{DECOR_HEAD R"("props": [{"kind": "pillar", "position": [-5, 0, -5]}]})", "spawn point"},
        BadModule{DECOR_HEAD R"("improvements": [{"position": [0, 0, 0], "improve": "luck"}]})",
                  "improvements[0].improve"},
        BadModule{DECOR_HEAD R"("portals": [{"position": [0, 0, 30]}]})", "portals"},
        BadModule{DECOR_HEAD R"("portals": [{"position": [5, 0, -5]}],)"
                             R"("props": [{"kind": "crate", "position": [5, 0, -2.5]}]})",
                  "teleport portal"}));

// A room of 20 x 20 with one exit, for the errors of placed enemies, traps and floor marks.
#define ROOM_HEAD                                                                                \
    R"({"kind": "room", "tag": "Room", "footprint": {"size": [20, 4, 20]},)"                      \
    R"("exits": [{"position": [0, 0, 10]}], "walls": [{"position": [-7.5, 0, 10], "exit": 0}],)"
// The floor is passed as a string literal because it is spliced into the JSON text. There is no
// comma at the end, so whatever follows has to start with one.
#define ROBOTS(floor) R"("spawners": [{"tag": "SpawnRezo_Melee_CrazyRobot", "fromFloor": )" floor R"(, "points": [{"position": [1, 0, 1]}, {"position": [3, 0, 3]}]}])"
// The flyer with fromFloor 4 is refused, while the test after this table reads 2 and 3 without
// error. The case with its own head shows that a hall may not place enemies, although a room may.
// The shooter and the pillar are about 0.7 apart, which is too close for a solid prop.
INSTANTIATE_TEST_SUITE_P(
    PlacedAndTraps, BadModuleTest,
    ::testing::Values(
        BadModule{ROOM_HEAD R"("placedEnemies": [{"kind": "dragon", "position": [0, 0, 0]}]})", "placedEnemies[0].kind"},
        BadModule{ROOM_HEAD R"("placedEnemies": [{"kind": "flyer", "position": [0, 0, 30]}]})", "placedEnemies[0].position"},
        BadModule{ROOM_HEAD R"("placedEnemies": [{"kind": "flyer", "position": [0, 0, 0], "fromFloor": 4}]})", "fromFloor"},
        BadModule{R"({"kind": "hall", "tag": "Hall", "footprint": {"size": [20, 4, 20]}, "exits": [{"position": [0, 0, 10]}],)"
                  R"("placedEnemies": [{"kind": "flyer", "position": [0, 0, 0]}]})", "placedEnemies"},
        BadModule{ROOM_HEAD R"("placedEnemies": [{"kind": "shooter", "position": [-5, 0, -5]}],)"
                  R"("props": [{"kind": "pillar", "position": [-5.5, 0, -5.5]}]})", "placed enemy"},
        BadModule{ROOM_HEAD R"("traps": [{"kind": "pit", "position": [0, 0, 0]}]})", "traps[0].kind"},
        BadModule{ROOM_HEAD R"("traps": [{"kind": "spikes", "position": [0, 0, 0], "size": [0.5, 2]}]})", "traps[0].size"},
        BadModule{ROOM_HEAD R"("traps": [{"kind": "spikes", "position": [0, 0, 0], "every": 0.1}]})", "traps[0].every"},
        BadModule{ROOM_HEAD R"("traps": [{"kind": "damageZone", "position": [0, 0, 0], "damage": 5}]})", "traps[0].damage"},
        // Points that only a later floor has do not count towards the room's enemies.
        BadModule{ROOM_HEAD ROBOTS("2") R"(, "enemies": {"min": 1, "max": 2}})", "enemies.max"}));

// The data is read once and holds the entries of all floors; the choice is made when a template is
// built, from the floor in ModuleParts. An entry without fromFloor is there from floor 1.
TEST(ModuleTemplateTest, AFloorLeavesOutWhatIsMarkedForALaterOne) {
    TestWorld world;
    JsonReader r = JsonReader::Parse(ROOM_HEAD R"("spawners": [{"tag": "SpawnRezo_Melee_CrazyRobot", "points": [{"position": [1, 0, 1]}]},)"
                                     R"({"tag": "SpawnRezo_Titan_Tank", "fromFloor": 3, "points": [{"position": [3, 0, 3]}]}],)"
                                     R"("placedEnemies": [{"kind": "shooter", "position": [-3, 0, 3]},)"
                                     R"({"kind": "flyer", "position": [3, 0, -3], "fromFloor": 2}],)"
                                     R"("traps": [{"kind": "spikes", "position": [-4, 0, -4], "fromFloor": 2}]})",
                                     "floors.json");
    const ModuleData data = ReadModuleData(r, "floors");
    // Builds the room for one floor and returns how many spawners, placed enemies and spike traps
    // it got, in that order.
    auto count = [&](int floor) {
        ModuleParts parts;
        parts.wallPiece = MakeWallPieceTemplate();
        parts.door = MakeDoorTemplate();
        parts.placedKinds = {{EnemyKind::Shooter, std::make_shared<Template>("S", [](GameObject&) {})},
                             {EnemyKind::Flyer, std::make_shared<Template>("F", [](GameObject&) {})}};
        parts.floor = floor;
        // All three rooms stay in the same world, so they are set 100 apart (x = 100, 200 and 300)
        // and, being 20 wide, do not overlap.
        GameObject& room = Instantiate(*MakeModuleTemplate(data, parts), Vec3{100.0f * floor, 0, 0}, kIdentity);
        auto* enemies = room.GetComponent<EnemiesGenerator>();
        int spikes = 0;
        // Looks at the room's direct children only and goes by name, so renaming the trap object
        // or nesting it deeper would turn the count into 0.
        for (Transform* t : room.transform().children()) spikes += t->gameObject().name() == "SpikeTrap" ? 1 : 0;
        return std::tuple{enemies->spawners.size(), enemies->placedEnemies.size(), spikes};
    };
    EXPECT_EQ(count(1), std::tuple(size_t{1}, size_t{1}, 0));
    // Floor 2 adds the flyer and the spikes; the second spawner is still held back until floor 3.
    EXPECT_EQ(count(2), std::tuple(size_t{1}, size_t{2}, 1));
    EXPECT_EQ(count(3), std::tuple(size_t{2}, size_t{2}, 1));
}

// The same spots are fine for decor that is walked over.
TEST(ModuleDataTest, FlatDecorMayLieInDoorwaysAndOnSpawnPoints) {
    // The rubble lies exactly where a crate is refused in the decor cases, and the crate lies
    // where the pillar is refused. What lets them pass is that they are not solid.
    JsonReader r = JsonReader::Parse(DECOR_HEAD R"("props": [{"kind": "rubble", "position": [3, 0, 4]},
        {"kind": "crate", "position": [-5, 0, -5], "solid": false},
        {"kind": "strip", "position": [0, 0, 8], "size": [6, 0.05, 0.2]}]})",
                                     "flat.json");
    const ModuleData m = ReadModuleData(r, "flat");
    ASSERT_EQ(m.props.size(), 3u);
    // The JSON says nothing about solidity here, so this value comes from the kind; the crate
    // below has to ask for it explicitly.
    EXPECT_FALSE(m.props[0].solid);
    EXPECT_FALSE(m.props[1].solid);
    EXPECT_EQ(m.props[2].size, Vec3(6, 0.05f, 0.2f));
}

// Returns the first object with exactly this name, or null if there is none, so callers assert on
// the result before using it. Where names repeat, as with the two crates, only the first one is
// seen.
GameObject* FindChild(GameObject& root, const std::string& name) {
    for (Transform* t : root.GetComponentsInChildren<Transform>(true)) {
        if (t->gameObject().name() == name) return &t->gameObject();
    }
    return nullptr;
}

TEST(ModuleTemplateTest, BuildsPropsLightsAndMarkersAndFoldsTheStaticOnes) {
    TestWorld world;
    JsonReader r = JsonReader::Parse(DECOR_HEAD R"(
        "markers": [{"position": [0, 0.1, 0]}],
        "blocks": [{"center": [0, -0.5, 0], "size": [20, 1, 20], "layer": "Ground"},
                   {"center": [-10, 1.5, 0], "size": [1, 3, 20], "layer": "Wall"}],
        "lights": [{"position": [2, 2.5, -3], "color": [1, 0, 0], "range": 7, "intensity": 1.5}],
        "props": [{"kind": "crate", "position": [6, 0, -6], "scale": 2},
                  {"kind": "crate", "position": [-4, 0, 2], "yaw": 30},
                  {"kind": "strip", "position": [0, 0, 0], "size": [8, 0.05, 0.2]}]})",
                                     "decor.json");
    const ModuleData data = ReadModuleData(r, "decor");
    // Empty parts will do, because this hall is built without a wall piece or a door.
    GameObject& module = Instantiate(*MakeModuleTemplate(data, ModuleParts{}));

    const std::vector<Light*> lights = module.GetComponentsInChildren<Light>();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0]->type, LightType::Point);
    EXPECT_EQ(lights[0]->color, Color(1, 0, 0));
    EXPECT_FLOAT_EQ(lights[0]->range, 7);
    // The module stands at the origin, so positions from the JSON can be compared with world
    // positions directly.
    EXPECT_EQ(lights[0]->transform().position(), Vec3(2, 2.5f, -3));

    // Crates stand in the way on the Wall layer (the navigation mesh bakes around them); the
    // strip on the floor is walked over.
    GameObject* crate = FindChild(module, "Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->layer(), LayerMask::NameToLayer("Wall"));
    const BoxCollider* box = crate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The collider's size is local, so it is multiplied by the object's scale before it is
    // compared with the extent of the prop. The crate found must be the first prop, the one with
    // scale 2; the second has another extent.
    EXPECT_LT(glm::distance(box->size() * crate->transform().lossyScale(), PropExtent(data.props[0])), 1e-5f);
    GameObject* strip = FindChild(module, "Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetComponent<BoxCollider>(), nullptr);

    // The marker floats high above its point, hidden until the module is discovered.
    Module* behaviour = module.GetComponent<Module>();
    ASSERT_EQ(behaviour->minimapIcons.size(), 1u);
    GameObject& marker = *behaviour->minimapIcons[0];
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_EQ(marker.layer(), LayerMask::NameToLayer("Minimap"));
    EXPECT_FLOAT_EQ(marker.transform().position().y, 0.1f + kMinimapMarkerHeight);
    behaviour->ModuleDiscovered();
    EXPECT_TRUE(marker.activeSelf());

    // From its first frame the floor, wall, crates and strip draw as one batch, one mesh per
    // material: the two crates share theirs.
    world.Step();
    GameObject* geometry = FindChild(module, "Geometry");
    ASSERT_NE(geometry, nullptr);
    const std::vector<MeshRenderer*> pieces = geometry->GetComponentsInChildren<MeshRenderer>();
    // The number of folded pieces must equal the number of renderers under Geometry, so none was
    // left to draw by itself.
    EXPECT_EQ(geometry->GetComponent<StaticGeometry>()->folded, static_cast<int>(pieces.size()));
    auto* batch = static_cast<StaticBatch*>(pieces.front()->staticBatch);
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->Intact());
    std::set<const Material*> materials;
    for (MeshRenderer* p : pieces) {
        EXPECT_EQ(p->staticBatch, batch);
        materials.insert(p->sharedMaterial().get());
    }
    EXPECT_EQ(batch->meshes.size(), materials.size());
    // Fewer materials than pieces means that some pieces do share one. Without this, the equality
    // above would also hold if every piece had kept a mesh of its own.
    EXPECT_LT(materials.size(), pieces.size());
    // The marker is not folded: it shows and hides on its own.
    EXPECT_EQ(marker.GetComponent<MeshRenderer>()->staticBatch, nullptr);
}

// Uses the shipped treasure room, so moving its pickups apart in the JSON can break this test
// without any change to the code.
TEST(ModuleTemplateTest, TreasureRoomHoldsItsImprovementPickupsSideBySide) {
    TestWorld world;
    const ModuleData data = LoadModuleData("treasure_room");
    ASSERT_GE(data.improvements.size(), 2u);
    GameObject& room = Instantiate(*MakeModuleTemplate(data, ModuleParts{}));
    world.Step();
    const std::vector<CollectImproves*> pickups = room.GetComponentsInChildren<CollectImproves>();
    // Has to stop the test on a mismatch, as the loop uses the same index for both lists. It also
    // relies on the pickups coming in the order of the data.
    ASSERT_EQ(pickups.size(), data.improvements.size());
    std::set<int> stats;
    for (size_t i = 0; i < pickups.size(); ++i) {
        const GameObject& p = pickups[i]->gameObject();
        stats.insert(pickups[i]->improve);
        EXPECT_EQ(p.layer(), ImprovementLayer());
        EXPECT_TRUE(pickups[i]->LayerImprove.Contains(ImprovementLayer()));
        EXPECT_TRUE(p.activeInHierarchy());
        EXPECT_EQ(p.transform().position(), data.improvements[i].position);
        // Close enough that taking one removes the others.
        for (const CollectImproves* other : pickups) {
            // Every pair is measured, including a pickup with itself, which passes with a distance
            // of 0.
            EXPECT_LT(glm::distance(p.transform().position(), other->transform().position()),
                      CollectImproves::kRemoveRadius);
        }
    }
    EXPECT_EQ(stats.size(), pickups.size()) << "each pickup offers a different improvement";
}

// Props never cut a module in two: from inside every doorway the navigation mesh reaches every
// spawn point, weapon stand and improvement pickup, and the module's centre.
TEST(ModuleTemplateTest, EveryModuleFileKeepsItsSpotsReachableFromEveryDoorway) {
    ModuleParts parts;
    parts.wallPiece = MakeWallPieceTemplate();
    parts.door = MakeDoorTemplate();
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("modules"))) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // A fresh world for each file, so that the navigation mesh sees the geometry of this
        // module alone and not of those before it.
        TestWorld world;
        const ModuleData data = LoadModuleData(name);
        Instantiate(*MakeModuleTemplate(data, parts));
        world.Step();
        // Built after a frame has run. Taking in the Wall layer is what makes solid props count as
        // obstacles, since crates are on that layer.
        ASSERT_TRUE(NavMesh::Build(world.scene(), LayerMask::GetMask("Ground", "Wall")));
        std::vector<Vec3> spots{data.footprintCenter};
        for (const ModuleSpawner& s : data.spawners) spots.insert(spots.end(), s.points.begin(), s.points.end());
        spots.insert(spots.end(), data.weaponStands.begin(), data.weaponStands.end());
        for (const ModuleImprovement& i : data.improvements) spots.push_back(i.position);
        for (const ModulePose& exit : data.exits) {
            // Steps 2 units back from the exit against the direction it faces: an exit at (0, 0,
            // 10) with yaw 0 gives (0, 0, 8).
            const Vec3 inside = exit.position - Euler({0, exit.yaw, 0}) * Vec3(0, 0, 2.0f);
            for (Vec3 spot : spots) {
                // The loop variable is a copy, so flattening it to floor height leaves the list as
                // it was for the next exit.
                spot.y = 0;
                std::vector<Vec3> corners;
                ASSERT_TRUE(NavMesh::CalculatePath(inside, spot, corners)) << "from " << inside.x << "," << inside.z;
                ASSERT_FALSE(corners.empty());
                const Vec3 end = corners.back();
                // Finding a path is not enough: its last corner must also lie near the spot.
                // Measured on the ground plane, ending 0.5 away passes, while ending 1 away means
                // that the spot was not reached.
                EXPECT_LT(glm::length(Vec2(end.x - spot.x, end.z - spot.z)), 0.6f)
                    << "from " << inside.x << "," << inside.z << " to " << spot.x << "," << spot.z;
            }
        }
    }
}

}  // namespace
}  // namespace rezo::testing

// The floors' looks: every floor's file restyles every module file into a module that builds,
// the three floors differ at a glance in their tiles, walls and neon, and a look that would swap
// in a prop wider than the module keeps room for is refused.
#include "game/dungeon/floor_look.h"

#include "engine/content/asset_library.h"
#include "engine/content/content_error.h"
#include "engine/render/mesh_renderer.h"
#include "game/templates/module_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace rezo::testing {
namespace {

// The parts of a floor's look that are compared between floors. `tiles` is a bare address that
// owns nothing; it serves only to tell whether two floors share one texture.
struct Seen {
    Color floor, wall, glow;
    const Texture* tiles = nullptr;
};

// Sums the differences of the three colour channels and leaves alpha out. Two greys 0.1 apart on
// each channel give 0.3, which passes the 0.25 asked for below; 0.08 apart gives 0.24 and fails.
float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// What a player sees of a module built on `floor`: its floor tiles, its walls and its neon.
Seen Look(GameObject& module) {
    Seen seen;
    // Parts are recognised by object name alone, so renaming one in the module builder leaves its
    // field unset here. Where several renderers share a name, the last one visited wins.
    for (MeshRenderer* r : module.GetComponentsInChildren<MeshRenderer>(true)) {
        const MaterialRef m = r->sharedMaterial();
        if (!m) continue;
        const std::string& name = r->gameObject().name();
        if (name == "Floor") {
            seen.floor = m->color();
            seen.tiles = m->mainTexture().get();
        } else if (name == "Wall") {
            seen.wall = m->color();
        } else if (name == "StripPart") {
            seen.glow = m->color();
        }
    }
    return seen;
}

TEST(FloorLookTest, EachFloorRestylesEveryModuleAndTheThreeDifferAtAGlance) {
    TestWorld world;
    // Indexed by floor number minus one and filled only from `room_square`. If that module were
    // missing, all three `tiles` would stay null and the inequality check below would fail.
    Seen seen[3];
    for (int floor = 1; floor <= 3; ++floor) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        ModuleParts parts;
        // The look has to be set before the wall piece and the door, since both are made from
        // `parts.look`.
        parts.look = FloorLook::ForFloor(floor);
        parts.floor = floor;
        parts.wallPiece = MakeWallPieceTemplate(parts.look);
        parts.door = MakeDoorTemplate(parts.look);
        for (const auto& entry : std::filesystem::directory_iterator(DataPath("modules"))) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().stem().string());
            // Every module is loaded and instantiated, though just one is looked at afterwards:
            // for the others, building without an error is the whole check.
            GameObject& module = Instantiate(*LoadModuleTemplate(entry.path().stem().string(), parts));
            if (entry.path().stem() == "room_square") seen[floor - 1] = Look(module);
        }
    }
    // Visits each pair once: floors 1 and 2, 1 and 3, then 2 and 3.
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            SCOPED_TRACE("floors " + std::to_string(a + 1) + " and " + std::to_string(b + 1));
            EXPECT_NE(seen[a].tiles, seen[b].tiles) << "a tile pattern of its own";
            EXPECT_GT(Distance(seen[a].floor, seen[b].floor), 0.25f) << "a floor colour of its own";
            EXPECT_GT(Distance(seen[a].wall, seen[b].wall), 0.25f) << "walls of its own";
            EXPECT_GT(Distance(seen[a].glow, seen[b].glow), 0.25f) << "neon of its own";
        }
    }
}

TEST(FloorLookTest, SwapsAndHidesPropsButATalkingPropStaysWhatItSays) {
    FloorLook look;
    look.propSwaps[PropKind::Console] = PropKind::Barrel;
    look.hiddenProps.insert(PropKind::Rubble);
    ModuleData data;
    ModuleProp console, talking, rubble;
    console.kind = talking.kind = PropKind::Console;
    // The two consoles differ only in this bubble, so it alone decides which of them is swapped.
    talking.bubble = "hub_console";
    rubble.kind = PropKind::Rubble;
    data.props = {console, talking, rubble};
    const ModuleData styled = look.Restyle(data);
    // An assertion rather than an expectation, because the lines below index both remaining props.
    // They also rely on the props keeping their order.
    ASSERT_EQ(styled.props.size(), 2u) << "the rubble left out";
    EXPECT_EQ(styled.props[0].kind, PropKind::Barrel);
    EXPECT_EQ(styled.props[1].kind, PropKind::Console);
}

TEST(FloorLookTest, ABadLookNamesItsFieldAndProblem) {
    // Left without its closing brace so that each case can append one more field; the brace is
    // added when the text is parsed.
    const std::string base = R"({"sky": [0.4, 0.4, 0.5], "ground": [0.2, 0.2, 0.2], "fog": [0, 0, 0],
        "sun": {"color": [1, 1, 1], "intensity": 1, "pitch": 50, "yaw": 0}, "pattern": "tiles",
        "floor": {"color": [0.5, 0.5, 0.5], "blend": 0}, "walls": {"color": [0.5, 0.5, 0.5], "blend": 0},
        "doors": [1, 0.5, 0], "glow": {"color": [0, 1, 1], "blend": 0}, "props": {"color": [1, 1, 1], "blend": 0})";
    struct Case {
        const char* extra;
        const char* field;
        const char* problem;
    };
    // For a refused swap the message has to name the prop being replaced, such as `barrel`; for a
    // refused hiding, the `hiddenProps` list itself.
    const Case cases[] = {
        {R"(, "propSwaps": {"barrel": "pipe"})", "barrel", "wider"},
        {R"(, "propSwaps": {"crate": "strip"})", "crate", "strips and panels"},
        {R"(, "hiddenProps": ["pillar"])", "hiddenProps", "walked over"},
        {R"(, "hiddenProps": ["fountain"])", "hiddenProps", "not a prop kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        JsonReader r = JsonReader::Parse(base + c.extra + "}", "floor_9.json");
        try {
            ReadFloorLook(r, "floor_9");
            // Reached only if nothing was thrown. It records the failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // Matches fragments, so the wording may change as long as the source name, field and
            // problem all still appear.
            EXPECT_NE(message.find("floor_9.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace rezo::testing

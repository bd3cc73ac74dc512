// The layer file: names, the collision matrix, and one-line errors for bad files.
#include "engine/physics/physics_layers.h"

#include "engine/content/content_error.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Checks the layer names and collision matrix the game loads, the errors for malformed layer
// files, and the matrix's effect on moving bodies. Names builds a valid list of layers into which
// the bad-file cases each put one mistake, and PhysicsLayers::Parse must reject the result with a
// ContentError naming the file and the field. The last test flies a ball at a wall twice, before
// and after changing the rule between their layers at run time.
std::string Names(const std::string& first) {
    std::string s = "[\"" + first + "\"";
    // Fills up to 32 entries: the given name, then "Wall", then 30 empty ones. Names("Wall")
    // therefore holds a duplicate, while Names("Default") is valid.
    for (int i = 1; i < 32; ++i) s += i == 1 ? ", \"Wall\"" : ", \"\"";
    return s + "]";
}

TEST(PhysicsLayers, GameFileLoadsWithNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Module"), 7);
    EXPECT_EQ(LayerMask::NameToLayer("DeadEnemy"), 12);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Wall");
    // Each layer is one bit: layers 8 and 6 give 256 + 64 = 320.
    EXPECT_EQ(LayerMask::GetMask("Wall", "Enemy").value, (1u << 8) | (1u << 6));
    const PhysicsLayers& layers = PhysicsLayers::Get();
    EXPECT_FALSE(layers.Collide(LayerMask::NameToLayer("PlayerBullet"), LayerMask::NameToLayer("Player")));
    EXPECT_TRUE(layers.Collide(LayerMask::NameToLayer("PlayerBullet"), LayerMask::NameToLayer("Enemy")));
    for (int a = 0; a < 32; ++a) {
        // A rule names one layer and those it ignores, but the answer must not depend on which of
        // the two is asked about first.
        for (int b = 0; b < 32; ++b) EXPECT_EQ(layers.Collide(a, b), layers.Collide(b, a));
    }
}

// The field is a piece of text that must occur in the error's field. The text is a std::string
// because most cases are joined together from Names.
struct BadFile {
    const char* name;
    std::string text;
    const char* field;
};

class BadLayerFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadLayerFile, OneLineNamingFileAndField) {
    const BadFile& c = GetParam();
    try {
        PhysicsLayers::Parse(c.text, "data/physics/layers.json");
        // Reached only when Parse throws nothing. An exception of another type isn't caught below
        // and fails the test as well.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.find('\n'), std::string::npos);
        EXPECT_EQ(e.file(), "data/physics/layers.json");
        // Looks for a part only, so the reported field may carry more, such as a path to the
        // place.
        EXPECT_NE(e.field().find(c.field), std::string::npos) << what;
    }
}

// Apart from the case with too few layers, each text is complete except for its one mistake, so
// the error can't come from a wrong number of names.
INSTANTIATE_TEST_SUITE_P(
    Physics, BadLayerFile,
    ::testing::Values(BadFile{"TooFewLayers", R"({"layers": ["Default"]})", "layers"},
                      BadFile{"DuplicateName", "{\"layers\": " + Names("Wall") + "}", "layers"},
                      BadFile{"UnknownLayerInRule",
                              "{\"layers\": " + Names("Default") + ", \"ignore\": [{\"layer\": \"Nope\", \"with\": []}]}",
                              "layer"},
                      BadFile{"UnknownOtherInRule",
                              "{\"layers\": " + Names("Default") +
                                  ", \"ignore\": [{\"layer\": \"Wall\", \"with\": [\"Nope\"]}]}",
                              "with"},
                      BadFile{"UnknownField", "{\"layers\": " + Names("Default") + ", \"colour\": 1}", "colour"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsLayers, MatrixDecidesContactsAndCanChangeAtRunTime) {
    testing::TestWorld world;
    const int bullet = LayerMask::NameToLayer("PlayerBullet");
    const int player = LayerMask::NameToLayer("Player");
    GameObject& wall = GameObject::Create("Wall");
    wall.SetLayer(player);
    // The wall covers x from 0.75 to 1.25. Unhindered, the shot travels 5 * 0.6 = 3 units and ends
    // well behind it.
    wall.transform().SetPosition({1, 0, 0});
    wall.AddComponent<BoxCollider>(Vec3(0.5f, 4, 4));
    GameObject& shot = GameObject::Create("Shot");
    shot.SetLayer(bullet);
    shot.AddComponent<SphereCollider>(0.2f);
    auto& rb = shot.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({5, 0, 0});
    world.StepSeconds(0.6f);
    EXPECT_GT(shot.transform().position().x, 2.0f);  // passed through the player's layer
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(bullet, player));
    // False means the pair is no longer ignored. Neither object changes its layer; only the rule
    // does.
    Physics::IgnoreLayerCollision(bullet, player, false);
    // The velocity isn't set again: nothing has slowed the shot, so it starts the second run still
    // moving at 5.
    shot.transform().SetPosition({0, 0, 0});
    world.StepSeconds(0.6f);
    // With radius 0.2 the shot meets the wall when its centre is at x = 0.55, so it can't get as
    // far as 1.
    EXPECT_LT(shot.transform().position().x, 1.0f);  // stopped by it now
}

}  // namespace
}  // namespace rezo

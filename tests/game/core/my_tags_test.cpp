// The tag table: values letter for letter, and tag comparison on scene objects is exact.
#include "game/core/my_tags.h"

#include "tests/support/test_world.h"

#include "engine/core/game_object.h"

#include <gtest/gtest.h>

#include <string_view>

namespace rezo {
namespace {

// Pins the text of a sample of tags and checks that objects are compared and found by the exact
// tag. The table test guards the constants letter for letter, and the scene test shows that
// neither a different capital nor a longer tag with a similar name counts as a match.
struct TagCase {
    const char* tag;
    std::string_view value;
};

class MyTagsValueTest : public ::testing::TestWithParam<TagCase> {};

// Both sides are string_views, so letters are compared; two char pointers would be compared by
// address.
TEST_P(MyTagsValueTest, HasItsExactValue) { EXPECT_EQ(std::string_view(GetParam().tag), GetParam().value); }

// Each value is also a test name, so a new row needs a value that is unique here and holds only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MyTagsValueTest,
    ::testing::Values(TagCase{MyTags::EXIT_ROOM_TAG, "ExitRoom"}, TagCase{MyTags::PLAYER_TAG, "Player"},
                      TagCase{MyTags::BULLET_TAG, "bullet"}, TagCase{MyTags::BOSS_02_ROOM_TAG, "BossRoom02"},
                      TagCase{MyTags::DEATH_COLLISION_TAG, "DeathCollision"},
                      TagCase{MyTags::SPAWN_01_TAG, "SpawnRezo_Melee_CrazyRobot"},
                      TagCase{MyTags::SPAWN_08_TAG, "SpawnCyberJapan_Melee_CyberSamurai"},
                      TagCase{MyTags::SPAWN_16_TAG, "SpawnRezo_Melee_CrazyRobotElite"}),
    // Named after the value, so test names stay the same from one build to the next.
    [](const auto& info) { return std::string(info.param.value); });

TEST(MyTagsTest, SceneObjectsMatchOnlyTheExactTag) {
    testing::TestWorld world;
    GameObject& capitalised = world.Create("Shot");
    // Differs from the bullet tag only in its capital B.
    capitalised.SetTag("Bullet");
    GameObject& secondBossRoom = world.Create("Arena");
    secondBossRoom.SetTag(MyTags::BOSS_02_ROOM_TAG);
    GameObject& shot = world.Create("RealShot");
    shot.SetTag(MyTags::BULLET_TAG);

    EXPECT_FALSE(capitalised.CompareTag(MyTags::BULLET_TAG));
    EXPECT_TRUE(shot.CompareTag(MyTags::BULLET_TAG));
    EXPECT_FALSE(secondBossRoom.CompareTag(MyTags::BOSS_ROOM_TAG));
    // The scene holds only the second boss room, so a search for the first must come back empty.
    EXPECT_EQ(GameObject::FindWithTag(MyTags::BOSS_ROOM_TAG), nullptr);
    EXPECT_EQ(GameObject::FindWithTag(MyTags::BOSS_02_ROOM_TAG), &secondBossRoom);
}

}  // namespace
}  // namespace rezo

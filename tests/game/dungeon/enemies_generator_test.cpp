/*
 * Checks how a room's enemies are chosen and placed. A bare room is assembled by hand inside a
 * ConstructionScope, the world takes one step, and only then does SpawnEnemies run, so its results
 * can be read from EnemiesInRoom and the points left in spawnPoints. One test looks at number and
 * placement over many seeds, the other at which template a spawner's tag selects.
 */
#include "game/dungeon/enemies_generator.h"

#include "engine/math/random.h"
#include "tests/game/dungeon/dungeon_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace rezo::testing {
namespace {

TEST(EnemiesGeneratorTest, SpawnsBetweenTheBoundsEachAtItsOwnPointHidden) {
    DungeonKit kit;
    std::set<size_t> counts;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        TestWorld world;
        Random::InitState(seed);
        // Declared outside the construction scope because the scope must close before the first
        // step, while the checks still need both objects.
        GameObject* rootPtr = nullptr;
        EnemiesGenerator* genPtr = nullptr;
        {
            ConstructionScope scope;  // Awake once the designer fields are set, as in a template
            rootPtr = &world.Create("Room");
            GameObject& spawner = ChildAt(*rootPtr, "Spawner", {0, 0, 0}, 0, MyTags::SPAWN_01_TAG);
            // Points stand at x = 0, 3, 6 and 9, so an enemy's x alone tells which point it took.
            for (int i = 0; i < 4; ++i) ChildAt(spawner, "Point", {i * 3.0f, 0, 0}, 0);
            genPtr = &rootPtr->AddComponent<EnemiesGenerator>();
            genPtr->enemyTemplates = {kit.enemy};
            genPtr->spawners = {spawner};
            genPtr->minEnemies = 2;
            genPtr->maxEnemies = 4;
        }
        GameObject& root = *rootPtr;
        EnemiesGenerator& gen = *genPtr;
        world.Step();
        gen.SpawnEnemies();
        const auto& enemies = gen.EnemiesInRoom();
        counts.insert(enemies.size());
        std::set<float> xs;
        for (const auto& e : enemies) {
            EXPECT_FALSE(e->activeSelf());
            EXPECT_EQ(e->parentObject(), &root);
            xs.insert(e->transform().position().x);
        }
        EXPECT_EQ(xs.size(), enemies.size());
        // A used point leaves the list: three enemies from four points leave one.
        EXPECT_EQ(gen.spawnPoints.size(), 4 - enemies.size());
    }
    // Both bounds are inclusive, and 40 seeds have to produce each count at least once.
    EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4}));
}

// Kinds by the spawner's tag; a tag outside the table keeps the previous spawn's kind.
TEST(EnemiesGeneratorTest, KindFollowsTheSpawnerTag) {
    TestWorld world;
    EnemiesGenerator* genPtr = nullptr;
    {
        ConstructionScope scope;
        GameObject& root = world.Create("Room");
        GameObject& tank = ChildAt(root, "Tank", {0, 0, 0}, 0, MyTags::SPAWN_03_TAG);
        ChildAt(tank, "Point", {0, 0, 0}, 0);
        GameObject& other = ChildAt(root, "Alien", {0, 0, 0}, 0, MyTags::SPAWN_05_TAG);
        ChildAt(other, "Point", {1, 0, 0}, 0);
        genPtr = &root.AddComponent<EnemiesGenerator>();
        for (int k = 0; k < 5; ++k) {
            genPtr->enemyTemplates.push_back(
                std::make_shared<Template>("Kind" + std::to_string(k), [](GameObject&) {}));
        }
        genPtr->spawners = {tank, other};
        // Equal bounds on two points fill both; only the order is left to chance.
        genPtr->minEnemies = 2;
        genPtr->maxEnemies = 2;
    }
    EnemiesGenerator& gen = *genPtr;
    world.Step();
    gen.SpawnEnemies();
    const auto& enemies = gen.EnemiesInRoom();
    ASSERT_EQ(enemies.size(), 2u);
    for (size_t i = 0; i < enemies.size(); ++i) {
        const bool atTank = enemies[i]->transform().position().x < 0.5f;
        // Tank first gives Kind3, which the second spawn keeps. Alien first has no earlier kind
        // and gets Kind0, then the tank gives Kind3.
        const char* expected = atTank || i == 1 ? "Kind3(Clone)" : "Kind0(Clone)";
        EXPECT_EQ(enemies[i]->name(), expected) << "spawn " << i;
    }
    EXPECT_EQ(EnemiesGenerator::KindOfTag(MyTags::SPAWN_16_TAG), 2);
    EXPECT_EQ(EnemiesGenerator::KindOfTag(MyTags::SPAWN_05_TAG), -1);
}

}  // namespace
}  // namespace rezo::testing

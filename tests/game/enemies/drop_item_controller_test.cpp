// The drop pool on "GameController" and an enemy's drop from it.
#include "game/enemies/drop_item_controller.h"

#include "game/enemies/enemy_robot_behavior.h"
#include "game/templates/life_orb_template.h"
#include "game/templates/enemies/robot_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Builds a pool component on a hand-made controller object, lets one world step fill it, and then
// reads the pool's public list. The parameterised fixture covers how many copies come out for
// whole, fractional, zero and negative counts. The plain test below it puts a real robot beside a
// one-copy pool and follows that copy through two drops. In both, the pool's fields must be set
// before the first step, because the copies are expected right after it.
struct PoolCase {
    float numItems;
    size_t copiesEach;
};

class DropPoolTest : public ::testing::TestWithParam<PoolCase> {
protected:
    DropItemController& MakePool(float numItems) {
        GameObject& controller = world.Create("GameController");
        auto& pool = controller.AddComponent<DropItemController>();
        // Two recipes, so that the order of the copies can be checked. The coin's builder does
        // nothing, as only its name matters here.
        pool.dropableItems = {LifeOrbTemplate(40), std::make_shared<Template>("Coin", [](GameObject&) {})};
        pool.numItems = numItems;
        world.Step();
        return pool;
    }
    testing::TestWorld world;
};

TEST_P(DropPoolTest, MakesInactiveCopiesTemplateByTemplate) {
    DropItemController& pool = MakePool(GetParam().numItems);
    // The count rounds up and never goes below zero: 2.5 gives 3 copies of each recipe, 6 in all,
    // with orbs at 0 to 2 and coins at 3 to 5.
    ASSERT_EQ(pool.itemsPull.size(), 2 * GetParam().copiesEach);
    for (size_t i = 0; i < pool.itemsPull.size(); ++i) {
        GameObject* item = pool.itemsPull[i].get();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->name(), i < GetParam().copiesEach ? "LifeOrb(Clone)" : "Coin(Clone)");
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->parentObject(), &pool.gameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, DropPoolTest,
                         ::testing::Values(PoolCase{3, 3}, PoolCase{2.5f, 3}, PoolCase{0, 0}, PoolCase{-1, 0}));

TEST(DropItemTest, TakesTheFirstInactiveCopyAndSkipsWhenAllAreOut) {
    testing::TestWorld world;
    GameObject& controller = world.Create("GameController");
    auto& pool = controller.AddComponent<DropItemController>();
    pool.dropableItems = {LifeOrbTemplate(40)};
    pool.numItems = 1;
    GameObject& o = Instantiate(*RobotTemplate(), Vec3(4, 0, 2), kIdentity);
    world.Step();
    auto& robot = *o.GetComponent<EnemyRobotBehavior>();
    ASSERT_EQ(robot.dropController.get(), &pool) << "found on GameController";

    // An unknown name must not use up the single orb, or the next call would have nothing to hand
    // out.
    robot.DropItem("Coin");  // not in the pool
    robot.DropItem("LifeOrb");
    GameObject& orb = *pool.itemsPull[0];
    EXPECT_TRUE(orb.activeSelf());
    EXPECT_FLOAT_EQ(orb.transform().position().y, 1) << "one unit above the enemy";
    // Moved far off on purpose: a second drop that reused the active orb would bring it back to
    // the robot's x of 4.
    orb.transform().SetPosition({50, 0, 50});
    robot.DropItem("LifeOrb");
    EXPECT_FLOAT_EQ(orb.transform().position().x, 50) << "the only copy is out: nothing dropped";
}

}  // namespace
}  // namespace rezo

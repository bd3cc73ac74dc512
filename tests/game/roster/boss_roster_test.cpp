// Each boss of the roster is what its name, its arena module and its lab build say it is.
#include "engine/core/template.h"
#include "game/bosses/boss.h"
#include "game/enemies/enemy.h"
#include "game/roster/boss_roster.h"
#include "game/roster/enemy_roster.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace rezo {
namespace {

TEST(BossRoster, EveryBossIsNamedOnceAndItsLabHoldsIt) {
    std::set<std::string_view> names;
    for (const BossRosterEntry& entry : BossRoster()) {
        SCOPED_TRACE(std::string(entry.name));
        // insert reports false in its second for a name already in the set, so a repeated name
        // fails at its second entry.
        EXPECT_TRUE(names.insert(entry.name).second) << "named twice";
        EXPECT_EQ(BossKindNamed(entry.name), entry.kind);
        // Addresses are compared, so the lookup must hand back the table's own entry and not an
        // equal copy.
        EXPECT_EQ(&BossRosterEntryOf(entry.kind), &entry);
        EXPECT_FALSE(entry.help.empty());
        // The assert stops the test here, since the next line calls through makeTactic.
        ASSERT_NE(entry.makeTactic, nullptr);
        EXPECT_NE(entry.makeTactic(), nullptr);
        // The lab's arena module names this very boss, and the lab built from it holds it.
        const ModuleData arena = LoadModuleData(std::string(entry.lab.arena));
        ASSERT_TRUE(arena.boss.has_value());
        EXPECT_EQ(arena.boss->kind, entry.kind);
        testing::BossScene lab{"BossLab", std::string(entry.name)};
        lab.Step();
        EXPECT_EQ(lab.Boss<Boss>().Kind(), entry.kind);
    }
    // An unknown name must give an empty optional, not some default kind.
    EXPECT_FALSE(BossKindNamed("dragon").has_value());
}

TEST(EnemyRoster, EveryKindIsNamedOnceAndItsTemplateMakesThatKind) {
    std::set<std::string_view> names;
    // The loop indexes the roster by the positions of kEnemyKinds, so unequal sizes stop the test
    // before it could read past the end.
    ASSERT_EQ(EnemyRoster().size(), kEnemyKinds.size());
    for (size_t i = 0; i < kEnemyKinds.size(); ++i) {
        const EnemyRosterEntry& entry = EnemyRoster()[i];
        SCOPED_TRACE(std::string(entry.name));
        // The roster keeps the order of kEnemyKinds: entry i must hold kind i.
        EXPECT_EQ(entry.kind, kEnemyKinds[i]);
        EXPECT_TRUE(names.insert(entry.name).second) << "named twice";
        EXPECT_EQ(EnemyKindNamed(entry.name), entry.kind);
        EXPECT_FALSE(entry.labSpots.empty());
        testing::TestWorld world;
        GameObject& enemy = Instantiate(*EnemyTemplateOfKind(entry.kind), {0, -50, 0}, kIdentity);
        EXPECT_EQ(enemy.GetComponent<Enemy>()->kind, entry.kind);
    }
}

}  // namespace
}  // namespace rezo

// The turret: it fires on its timer from the start, turns after the player once it has seen them
// and keeps them in sight wherever they go.
#include "game/enemies/enemy_turret_behavior.h"

#include "game/templates/enemies/turret_template.h"
#include "tests/game/enemies/enemy_fixture.h"

#include <cmath>

namespace rezo {
namespace {

// Places a template turret at the origin, moves a recording target around it and reads its
// bullets, its sight flag and the yaw of its turning part. Firing and turning are checked apart: a
// shot needs nobody near, and turning can be switched off while shots go on. Yaw is measured from
// +z, so +x reads 90 and -z reads 180.
class TurretTest : public testing::EnemyFixture {
protected:
    float HeadYaw(EnemyTurretBehavior& t) { return EulerAngles(t.objectRotate->transform().rotation()).y; }
};

TEST_F(TurretTest, FiresItsFirstShotWhenItsTimerRunsOutWithNobodyNear) {
    EnemyTurretBehavior& turret = Make<EnemyTurretBehavior>(TurretTemplate(), {0, 0, 0});
    // The checks at 0.3 s and 0.6 s lie on either side of this timer, and the second comes before
    // 1.0 s, when another shot could be due.
    turret.timeBtwShoot = 0.5f;
    Target({40, 0, 40});
    world.StepSeconds(0.3f);
    EXPECT_EQ(ActiveCount(turret.Bullets()), 0);
    world.StepSeconds(0.3f);
    EXPECT_EQ(ActiveCount(turret.Bullets()), 1);
    EXPECT_FALSE(turret.hasSeenPlayer());
}

TEST_F(TurretTest, KeepsItsTargetOnceSeenAndTurnsAfterIt) {
    EnemyTurretBehavior& turret = Make<EnemyTurretBehavior>(TurretTemplate(), {0, 0, 0});
    GameObject& player = Target({20, 0, 0}).gameObject();
    world.StepSeconds(0.5f);
    EXPECT_FALSE(turret.hasSeenPlayer()) << "20 m is beyond its 8";
    EXPECT_NEAR(HeadYaw(turret), 0, 1e-3f);
    player.transform().SetPosition({6, 0, 0});
    world.StepSeconds(1.5f);
    EXPECT_TRUE(turret.hasSeenPlayer());
    EXPECT_NEAR(HeadYaw(turret), 90, 3) << "its head turned to +x";
    // Now 30 units off, far past the 8 at which it first noticed the player, so turning here
    // depends on the target it already holds.
    player.transform().SetPosition({0, 0, -30});
    world.StepSeconds(2);
    EXPECT_TRUE(turret.hasSeenPlayer()) << "never lost";
    EXPECT_NEAR(HeadYaw(turret), 180, 3) << "and followed 30 m away";
}

TEST_F(TurretTest, WithoutFollowingItNeverTurns) {
    EnemyTurretBehavior& turret = Make<EnemyTurretBehavior>(TurretTemplate(), {0, 0, 0});
    turret.followTarget = false;
    Target({4, 0, 0});
    world.StepSeconds(2);
    EXPECT_NEAR(HeadYaw(turret), 0, 1e-3f);
    EXPECT_GT(ActiveCount(turret.Bullets()), 0) << "but it fires along its muzzle";
}

}  // namespace
}  // namespace rezo

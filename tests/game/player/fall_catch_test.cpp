// The catch for a player below the level: back where it last stood, whether it was pushed
// through the floor or dropped far below; not in the Oni's room, whose falls end the game (the
// Oni's tests).
#include "tests/game/bosses/boss_fixture.h"

#include "engine/core/log.h"
#include "engine/math/vector_math.h"
#include "game/bosses/beetle_boss.h"
#include "game/player/fall_catch.h"

namespace rezo::testing {
namespace {

struct FallCase {
    const char* name;
    Vec3 offset;  // from the beetle: where the player is put
};

class FallCatchTest : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallCatchTest, PutsThePlayerBackWhereItLastStood) {
    BossScene lab{"BossLab", "beetle"};
    lab.Seconds(1);
    BeetleBoss& beetle = lab.Boss<BeetleBoss>();
    beetle.rotateForce = 0;
    GameObject& player = lab.Player();
    const Vec3 stood = player.transform().position();
    // Inside the beetle's shell, the way out is down through the floor.
    player.transform().SetPosition(beetle.transform().TransformPoint(GetParam().offset));
    ASSERT_TRUE(lab.StepUntil([&] { return Log::Contains("Player caught below the level"); }, 3));
    EXPECT_NEAR(Distance(player.transform().position(), stood), 0, 0.05f);
    lab.Seconds(1);
    EXPECT_NEAR(player.transform().position().y, stood.y, 0.05f) << "it stands there again";
}

INSTANTIATE_TEST_SUITE_P(Player, FallCatchTest,
                         ::testing::Values(FallCase{"PushedThroughTheFloor", {0, 0.02f, 0.9f}},
                                           FallCase{"FarBelow", {0, -40, -12}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rezo::testing

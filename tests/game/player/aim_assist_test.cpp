// The pad's aim assist in the training arena: a right stick a little off a dummy turns the player
// onto it; off by more than the cone, with the setting off, or with the mouse, it does not.
#include "game/player/aim_assist.h"

#include "tests/support/floor_scene.h"
#include "tests/support/player_folder.h"

#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"
#include "game/enemies/training_dummy.h"
#include "game/player/player_movement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rezo::testing {
namespace {

struct AssistCase {
    const char* name;
    float offDegrees;  // the stick's angle off the dummy
    bool assistOn;
    bool onTarget;     // the player ends up facing the dummy
    bool alongStick;   // the player faces where the stick points
};

class AimAssistInArena : public ::testing::TestWithParam<AssistCase> {};

TEST_P(AimAssistInArena, TurnsAPadsAimOntoANearbyTarget) {
    const AssistCase& c = GetParam();
    PlayerFolder folder;
    PlayerSettings s;
    s.aimAssist = c.assistOn;
    PlayerConfig::Get().Change(s);
    FloorScene run("Arena", 1);
    run.world().Step(40);
    PlayerMovement* player = FindObjectOfType<PlayerMovement>();
    TrainingDummy* dummy = FindObjectOfType<TrainingDummy>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(dummy, nullptr);
    const Vec3 p = player->transform().position(), d = dummy->transform().position();
    const float toDummy = std::atan2(d.x - p.x, d.z - p.z) * Mathf::Rad2Deg;  // yaw, 0 along +z
    ASSERT_LT(std::hypot(d.x - p.x, d.z - p.z), AimAssist::kRange);
    const float yaw = (toDummy + c.offDegrees) * Mathf::Deg2Rad;
    const Vec2 stick(std::sin(yaw), std::cos(yaw));
    for (int i = 0; i < 3; ++i) {
        run.Step([stick](InputState& in) {
            in.SetPadConnected(true);
            in.SetPadAxis(PadAxis::RightX, stick.x);
            in.SetPadAxis(PadAxis::RightY, stick.y);
        });
    }
    const float facing = player->transform().eulerAngles().y;
    const float offTarget = std::fabs(Mathf::DeltaAngle(facing, toDummy));
    if (c.onTarget) {
        EXPECT_LT(offTarget, 0.5f) << c.name;
    } else if (!c.alongStick) {
        // Another dummy of the arena may lie in the cone of an aim that misses this one.
        EXPECT_GT(offTarget, AimAssist::kConeDegrees) << c.name;
    }
    if (c.alongStick) {
        EXPECT_NEAR(offTarget, std::fabs(c.offDegrees), 0.5f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AimAssistInArena,
                         ::testing::Values(AssistCase{"CloseByIsTurnedOnto", 8, true, true, false},
                                           AssistCase{"OutsideTheConeIsLeft", 25, true, false, false},
                                           AssistCase{"SettingOff", 8, false, false, true}),
                         [](const ::testing::TestParamInfo<AssistCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace rezo::testing

// The camera rig: its views from data, the shake's decay, the aim lean, view cycling, zooms and
// the dash's and change-view controls.
#include "game/player/camera_follow.h"

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"
#include "game/templates/camera_rig_template.h"
#include "tests/game/player/player_fixture.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

using testing::PlayerFixture;
using testing::TestWorld;

// The rig is spawned only after the player exists, so each test starts with a camera that already
// has someone to follow and three view icons linked to it.
class CameraFixture : public PlayerFixture {
protected:
    void AfterPlayer() override {
        CameraRigLinks rigLinks;
        for (int i = 0; i < 3; ++i) {
            icons.push_back(&world.Create("ViewIcon" + std::to_string(i)));
            rigLinks.viewIcons.emplace_back(icons.back());
        }
        rig = SpawnCameraRig(rigLinks).GetComponent<CameraFollow>();
    }
    Transform& Cam() const { return rig->transform(); }
    // Degrees between the camera's rotation and a pure pitch.
    float OffPitch(float pitch) const { return Angle(Cam().rotation(), Euler(Vec3(pitch, 0, 0))); }

    CameraFollow* rig = nullptr;
    std::vector<GameObject*> icons;
};

TEST(CamData, ShippedViewsLoadAndABadFileNamesItsField) {
    const AssetLibrary<CamData>& views = CamDataLibrary();
    for (const char* name : {"Standard", "High", "Low"}) ASSERT_NE(views.Find(name), nullptr) << name;
    EXPECT_FLOAT_EQ(views.Find("Standard")->rotation.x, 55.0f);
    // Rotation and height are present and distance is left out, so the error has to name distance.
    JsonReader r = JsonReader::Parse(R"({"rotation": [50, 0, 0], "height": 9})", "v.json");
    try {
        ReadCamData(r, "v");
        // Reached only when nothing was thrown; it records the failure and returns from the test.
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("distance"), std::string::npos) << e.what();
    }
}

TEST_F(CameraFixture, WithoutTraumaTheRotationIsTheViewsPitchAlone) {
    world.Step(10);
    EXPECT_EQ(rig->shake, 0.0f);
    EXPECT_LT(OffPitch(55), 1e-3f);
    // The spring carries the camera to its placement behind the player.
    world.StepSeconds(2);
    // The settled place is 11 up and 7.5 back along z, with no sideways offset while there is no
    // aim.
    const Vec3 p = player->transform().position();
    EXPECT_NEAR(Cam().position().x, p.x, 0.01f);
    EXPECT_NEAR(Cam().position().y, 11, 0.01f);
    EXPECT_NEAR(Cam().position().z, p.z - 7.5f, 0.01f);
}

TEST_F(CameraFixture, DashShakeDecaysInAboutThreeFrames) {
    Face({0, 0, 1});
    world.Step(2);
    Press("dash");
    world.Step();
    EXPECT_GT(rig->trauma, 0.05f);
    float worstShake = 0, worstYaw = 0;
    // Starts at 1 because the step that handled the dash has already run. The limit of 10 ends the
    // loop if trauma never reaches zero, and the check on frames then fails.
    int frames = 1;
    for (; rig->trauma > 0 && frames < 10; ++frames) {
        worstShake = std::max(worstShake, rig->shake);
        // Euler yaw may come back as 359.8 for a turn of -0.2 degrees; DeltaAngle folds it to the
        // short way round before the size is taken.
        const float yaw = Mathf::DeltaAngle(0, Cam().eulerAngles().y);
        worstYaw = std::max(worstYaw, std::fabs(yaw));
        world.Step();
    }
    EXPECT_LE(frames, 4);
    EXPECT_GT(worstShake, 0.0f);
    // Shake is the square of trauma, so this bound of 0.01 corresponds to a trauma of at most 0.1.
    EXPECT_LE(worstShake, 0.01f);
    EXPECT_LE(worstYaw, 0.35f + 1e-3f);
    world.Step();
    EXPECT_LT(rig->shake, 1e-6f);
}

TEST_F(CameraFixture, ShakesAddUp) {
    rig->CameraShake(0.2f);
    rig->CameraShake(0.1f);
    EXPECT_FLOAT_EQ(rig->trauma, 0.3f);
    world.Step();
    // Trauma first loses one frame's time and is then squared. With a frame of 0.02 s, 0.3 would
    // become 0.28 and the shake 0.0784.
    EXPECT_NEAR(rig->shake, (0.3f - TestWorld::kFrame) * (0.3f - TestWorld::kFrame), 1e-5f);
}

TEST_F(CameraFixture, FullAimRightLeansByJoyDistance) {
    Sticks({0, 0}, {1, 0});
    // Long enough for the spring to settle, so the lean is measured at rest.
    world.StepSeconds(2);
    EXPECT_NEAR(Cam().position().x - player->transform().position().x, rig->joyDistance, 0.01f);
}

TEST_F(CameraFixture, ThreeViewPressesCycleBackToTheFirstView) {
    // The rig starts in view 0 at height 11, so the presses reach views 1, 2 and 0, with heights
    // 15, 7 and 11.
    const float heights[] = {15, 7, 11};
    for (int press = 0; press < 3; ++press) {
        Press("view");
        world.Step();
        EXPECT_EQ(rig->viewState, (press + 1) % 3);
        EXPECT_FLOAT_EQ(rig->height, heights[press]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(icons[static_cast<size_t>(i)]->activeSelf(), i == rig->viewState) << i;
    }
    EXPECT_EQ(Log::Count("Ejecutando"), 3u);
    EXPECT_LT(OffPitch(55), 1e-3f);
}

TEST_F(CameraFixture, ZoomsSetThePlacementAndCinematicsFreezeTheRig) {
    rig->CameraZoomOut();
    EXPECT_EQ(Vec2(rig->height, rig->distance), Vec2(rig->maxHeight, rig->maxDistance));
    rig->ZoomPortal();
    EXPECT_EQ(Vec2(rig->height, rig->distance), Vec2(5, 5));
    Run().SetInCinematic(true);
    // No frame has run since the portal zoom, so the camera still stands at its old place. A rig
    // that ignored the cinematic would start moving towards height 5 during the ten steps.
    const Vec3 held = Cam().position();
    world.Step(10);
    EXPECT_EQ(Cam().position(), held);
    Run().SetInCinematic(false);
    world.StepSeconds(2);
    EXPECT_NEAR(Cam().position().y, 5, 0.01f);
    rig->CameraZoomIn();
    EXPECT_EQ(Vec2(rig->height, rig->distance), Vec2(rig->minHeight, rig->minDistance));
}

TEST_F(CameraFixture, AWallBetweenPlayerAndCameraPullsTheCameraIn) {
    world.StepSeconds(2);
    // A tall wall 3 units behind the player, between it and the camera.
    Block("Wall", {0, 3, -3}, {10, 6, 0.5f}, "Wall");
    const Vec3 before = Cam().position();
    rig->smoothTime = 1000;  // hold the spring back to see the creep alone
    world.Step(15);
    // The camera is at negative z, so coming closer makes z grow, at 3 units per second over 15
    // frames.
    EXPECT_NEAR(Cam().position().z - before.z, 15 * 3 * TestWorld::kFrame, 0.05f);
}

}  // namespace
}  // namespace rezo

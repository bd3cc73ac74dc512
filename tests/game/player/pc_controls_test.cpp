// A mouse, keyboard and pad in the training arena: the mouse aims from the player (shots from
// the muzzle pass under the cursor even with the player off the screen's centre), the
// character faces the cursor while the mouse aims, the reticle follows it, and the on-screen
// controls hide for those devices and come back with a touch.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/player/aim_reticle.h"
#include "game/player/player_movement.h"
#include "game/player/shoot_script.h"
#include "game/scenes/arena_scene.h"
#include "tests/support/floor_scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace rezo {
namespace {

class ArenaControls : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Step();
        scene.Step();
        player = GameObject::Find("Player");
        movement = player->GetComponent<PlayerMovement>();
        shooter = player->GetComponent<ShootScript>();
    }
    // Frames with the cursor on the screen point of `world` (as drawn last), the left button
    // held or not.
    void Point(Vec3 world, bool fire, int frames) {
        for (int i = 0; i < frames; ++i) {
            const Vec3 p = Camera::main()->WorldToScreenPoint(world);
            scene.Step([&](InputState& in) {
                in.SetMousePosition(Vec2(p.x, p.y));
                in.SetMouseButton(MouseButton::Left, fire);
            });
        }
    }
    // How far `target` lies from the line of fire of the muzzle.
    float Miss(Vec3 target) const {
        const Vec3 from = shooter->firePoint->position();
        const Vec3 along = player->transform().forward();
        Vec3 off = target - from;
        off.y = 0;
        return glm::length(off - along * glm::dot(off, along));
    }

    testing::FloorScene scene{kArenaSceneName, 4};
    GameObject* player = nullptr;
    PlayerMovement* movement = nullptr;
    ShootScript* shooter = nullptr;
};

// The camera lags behind a player who has just jumped, so the player stands far from the
// screen's centre; the shots still pass under the cursor, near or far.
TEST_F(ArenaControls, MouseAimsFromThePlayerOffTheScreensCentre) {
    player->transform().SetPosition({-6, 1, -8});
    scene.Step();
    const Vec3 onScreen = Camera::main()->WorldToScreenPoint(player->transform().position());
    ASSERT_GT(glm::distance(Vec2(onScreen.x, onScreen.y), Vec2(640, 360)), 100) << "off centre";
    const float muzzle = shooter->firePoint->position().y;
    Point(player->transform().position(), false, 1);  // the mouse moves: the touch controls give way
    for (const Vec3 target : {Vec3(-3.5f, muzzle, -6.5f), Vec3(-8, muzzle, -9), Vec3(2, muzzle, -2)}) {
        Point(target, true, 2);
        EXPECT_GT(glm::length(Input::Stick("aim")), 0.99f) << "fires";
        EXPECT_LT(Miss(target), 0.05f) << target.x << ", " << target.z;
    }
}

TEST_F(ArenaControls, TheCharacterFacesTheCursorWithoutFiring) {
    const Vec3 at = player->transform().position();
    const Vec3 target = at + Vec3(4, shooter->firePoint->position().y - at.y, 3);
    Point(target, false, 2);
    EXPECT_EQ(Input::Stick("aim"), Vec2(0, 0)) << "no shot without the button";
    EXPECT_LT(Miss(target), 0.05f);
    EXPECT_FALSE(movement->isShooting);
}

TEST_F(ArenaControls, TheReticleFollowsTheCursorAndTouchControlsGiveWayToTheMouse) {
    AimReticle* reticle = FindObjectOfType<AimReticle>();
    ASSERT_NE(reticle, nullptr);
    Joystick* move = movement->Joystick.get();
    EXPECT_TRUE(move->gameObject().activeSelf()) << "shown until a device says otherwise";
    Point(player->transform().position() + Vec3(3, 0, 2), false, 2);
    EXPECT_TRUE(reticle->shape->activeSelf());
    const Canvas* canvas = reticle->GetComponentInParent<Canvas>();
    const Vec2 shownAt = canvas->CanvasToScreen(reticle->GetComponent<RectTransform>()->anchoredPosition());
    EXPECT_LT(glm::distance(shownAt, Input::mousePosition()), 1.0f);
    EXPECT_FALSE(move->gameObject().activeSelf());
    EXPECT_FALSE(movement->JoystickShoot->gameObject().activeSelf());
    Time::SetTimeScale(0);  // paused: the menu gets the system cursor back
    Point(player->transform().position() + Vec3(3, 0, 2), false, 1);
    EXPECT_FALSE(reticle->shape->activeSelf());
    Time::SetTimeScale(1);

    scene.Step([](InputState& in) { in.TouchDown(1, {200, 200}); });
    scene.Step([](InputState& in) { in.TouchUp(1, {200, 200}); });
    EXPECT_TRUE(move->gameObject().activeSelf()) << "back with the first touch";
    EXPECT_FALSE(reticle->shape->activeSelf());
}

}  // namespace
}  // namespace rezo

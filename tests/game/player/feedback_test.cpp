// What the player sees of what happens, in the training arena: a toast and the new gun icon for
// a weapon pickup, the dash trail for the dash only, and a pillar between the camera and the
// player drawn see-through until the player steps out from behind it.
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/trail_renderer.h"
#include "game/core/singleton.h"
#include "game/player/change_weapon.h"
#include "game/player/hud_controller.h"
#include "game/player/occluder_fade.h"
#include "game/player/player_movement.h"
#include "game/player/shoot_script.h"
#include "game/scenes/arena_scene.h"
#include "tests/support/floor_scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace rezo {
namespace {

// Runs the real arena scene and judges feedback by what the HUD, the trail and the pillar's
// renderer hold after a set number of frames. SetUp caches the player, its movement and the HUD;
// each test then moves the player or feeds input, lets Frames advance the scene, and reads the
// result. Nothing reacts until a frame has run, so each check depends on the frame count before
// it.
class ArenaFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        // The lookups below use what Find returns without a null check, so the arena has to be up
        // and running first.
        scene.Step();
        scene.Step();
        player = GameObject::Find("Player");
        movement = player->GetComponent<PlayerMovement>();
        hud = GameObject::Find("GameController")->GetComponent<HUDController>();
    }
    // The same feed goes to each of the n frames, so a press passed with n above 1 would be
    // repeated; an empty feed adds no input.
    void Frames(int n, std::function<void(InputState&)> feed = {}) {
        for (int i = 0; i < n; ++i) scene.Step(feed);
    }

    testing::FloorScene scene{kArenaSceneName, 4};
    GameObject* player = nullptr;
    PlayerMovement* movement = nullptr;
    HUDController* hud = nullptr;
};

TEST_F(ArenaFeedback, AWeaponPickupShowsItsNameAndTheNewGunsIcon) {
    auto* shooter = player->GetComponent<ShootScript>();
    ChangeWeapon* pickup = nullptr;
    // Skips pickups for the weapon numbered shooter->ran, since taking one could not show a change
    // of icon. If several remain, the last one wins.
    for (ChangeWeapon* c : FindObjectsOfType<ChangeWeapon>()) {
        if (c->actualWepon != shooter->ran) pickup = c;
    }
    ASSERT_NE(pickup, nullptr);
    player->transform().SetPosition(pickup->transform().position() + Vec3(0, 1, 0));
    Frames(3);
    // The expected gun comes from the pickup's index into Weapons, not from ActualWeapon, which is
    // expected to carry a different icon at this point.
    const Gun& picked = *shooter->Weapons[static_cast<size_t>(pickup->actualWepon)];
    EXPECT_EQ(hud->weaponHUD->sprite, picked.weaponSprite);
    EXPECT_NE(hud->weaponHUD->sprite, shooter->ActualWeapon->weaponSprite);
    EXPECT_TRUE(hud->toast->activeSelf());
    // rfind with position 0 can match only at the very start, so this is a prefix test; whatever
    // follows the dash is free.
    EXPECT_EQ(hud->toastText->text.rfind(picked.gunName + " - ", 0), 0u) << hud->toastText->text;
    // Seconds become frames at 30 per second. The cast drops any fraction, and the 2 extra frames
    // make up for that: 2.55 s would give 76.5, cut to 76, then 78.
    Frames(static_cast<int>(HUDController::kToastTime * 30) + 2);
    EXPECT_FALSE(hud->toast->activeSelf()) << "gone after a moment";
}

TEST_F(ArenaFeedback, TheDashTrailShowsForTheDashOnly) {
    TrailRenderer* trail = movement->dashEffect.get();
    Frames(20, [](InputState& in) { in.SetStick("move", {1, 0}); });
    EXPECT_FALSE(trail->enabled()) << "walking leaves no trail";
    // The press lasts a single frame; the next one runs without input so that the dash has moved
    // the player before the trail is read.
    Frames(1, [](InputState& in) { in.PressControl("dash"); });
    Frames(1);
    EXPECT_TRUE(trail->enabled());
    EXPECT_GE(trail->positionCount(), 2) << "from where the dash started to where it ended";
    Frames(8);
    EXPECT_FALSE(trail->enabled());
}

TEST_F(ArenaFeedback, APillarInFrontOfThePlayerIsSeeThroughWhileItHidesThePlayer) {
    OccluderFade* fade = FindObjectOfType<OccluderFade>();
    ASSERT_NE(fade, nullptr);
    GameObject* pillar = GameObject::Find("Pillar2");  // at (-6, -6)
    ASSERT_NE(pillar, nullptr);
    MeshRenderer* look = pillar->GetComponent<MeshRenderer>();
    // Taken before any fade, so the end of the test can tell that the pillar got its starting
    // material back.
    const MaterialRef solid = look->sharedMaterial();
    player->transform().SetPosition({-6, 1.02f, -4});
    Frames(30);  // the camera settles behind the player
    EXPECT_EQ(look->sharedMaterial()->shader().kind(), ShaderKind::Transparent);
    EXPECT_LT(look->sharedMaterial()->color().a, 0.5f);
    // Eight units along x takes the player out of the line between camera and pillar, while z
    // stays the same.
    player->transform().SetPosition({2, 1.02f, -4});
    Frames(30);
    EXPECT_EQ(look->sharedMaterial(), solid);
    EXPECT_EQ(fade->fadedCount(), 0);
}

}  // namespace
}  // namespace rezo

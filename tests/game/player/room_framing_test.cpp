// The follow camera frames the room on a real first floor: standing by a wall and aiming at it,
// most of the screen still shows the floor's rooms and halls, not the void past the walls; in
// the open the view leads toward the aim.
#include "tests/support/floor_scene.h"

#include "engine/render/camera.h"
#include "game/player/camera_follow.h"
#include "game/player/player_movement.h"
#include "game/player/room_framing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rezo::testing {
namespace {

// The share of the screen (a grid of points over it) whose ground lies over a module of the
// floor, its walls included.
float ShareOverTheFloor(const Camera& camera, const std::vector<GroundRect>& modules, float ground) {
    constexpr int kColumns = 32, kRows = 18;
    constexpr float kWalls = 1.0f;
    int over = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Vec3 screen((c + 0.5f) / kColumns * camera.pixelWidth(), (r + 0.5f) / kRows * camera.pixelHeight(), 0);
            const Ray ray = camera.ScreenPointToRay(screen);
            if (ray.direction.y >= 0) continue;
            const Vec3 p = ray.origin + ray.direction * ((ground - ray.origin.y) / ray.direction.y);
            for (const GroundRect& m : modules) {
                if (p.x >= m.min.x - kWalls && p.x <= m.max.x + kWalls && p.z >= m.min.y - kWalls &&
                    p.z <= m.max.y + kWalls) {
                    ++over;
                    break;
                }
            }
        }
    }
    return static_cast<float>(over) / (kColumns * kRows);
}

struct Spot {
    const char* name;
    Vec2 at;   // where in the room, -1..1 across its footprint (x, z), kept 1.5 m from its walls
    Vec2 aim;  // toward the wall
    // The least share of the screen over the floor: by a corner the view's top corners, wider
    // than its bottom, see past the walls beside the player.
    float least;
};

constexpr Spot kSpots[] = {
    {"SouthWall", {0, -1}, {0, -1}, 0.9f},
    {"SouthWestCorner", {-1, -1}, {-0.7f, -0.7f}, 0.8f},
    {"SouthEastCorner", {1, -1}, {0.7f, -0.7f}, 0.8f},
    {"WestWall", {-1, 0}, {-1, 0}, 0.85f},
    {"NorthEastCorner", {1, 1}, {0.7f, 0.7f}, 0.6f},
};

TEST(RoomFraming, ByAWallAimingAtItTheViewStaysOverTheFloor) {
    FloorScene run("REZO Floor", 3);
    ASSERT_TRUE(run.Build());
    run.ReadThroughDialogue();
    GameObject& player = *GameObject::Find("Player");
    player.GetComponent<PlayerMovement>()->damageable = false;
    auto& rig = *GameObject::Find("Camera")->GetComponent<CameraFollow>();
    const Camera& camera = *rig.GetComponent<Camera>();
    std::vector<GroundRect> modules;
    for (const Ref<GameObject>& o : run.generator()->modulesInDungeon) {
        if (const Module* m = o ? o->GetComponent<Module>() : nullptr) modules.push_back(RoomFraming::Footprint(*m));
    }
    const std::vector<Module*> rooms = run.Rooms();
    ASSERT_GE(rooms.size(), 3u);
    const float ground = player.GetComponent<PlayerMovement>()->FeetPosition().y;

    const auto standAndLook = [&](const Module& room, const Spot& spot) {
        const GroundRect r = RoomFraming::Footprint(room);
        const Vec2 middle = (r.min + r.max) * 0.5f, half = (r.max - r.min) * 0.5f - Vec2(1.5f);
        const Vec2 at = middle + half * spot.at;
        player.transform().SetPosition(Vec3(at.x, ground + 1, at.y));
        for (int i = 0; i < 60; ++i) {
            player.transform().SetPosition(Vec3(at.x, player.transform().position().y, at.y));
            run.Step([&](InputState& in) { in.SetStick("aim", spot.aim); });
        }
        return ShareOverTheFloor(camera, modules, ground);
    };

    for (size_t i = 0; i < 3; ++i) {
        for (const Spot& spot : kSpots) {
            EXPECT_GE(standAndLook(*rooms[i], spot), spot.least) << "room " << rooms[i]->gameObject().name() << ", "
                                                            << spot.name;
        }
    }
    // Following the player alone, the same spots show much of the void.
    rig.framesRooms = false;
    EXPECT_LT(standAndLook(*rooms[0], kSpots[0]), 0.75f);
    rig.framesRooms = true;

    // In the middle of the starting room, aiming north: the view leads, the middle of the
    // screen lies ahead of the player.
    const GroundRect start = RoomFraming::Footprint(*rooms[0]);
    const Vec2 middle = (start.min + start.max) * 0.5f;
    player.transform().SetPosition(Vec3(middle.x, ground + 1, middle.y - 4));
    for (int i = 0; i < 60; ++i) run.Step([](InputState& in) { in.SetStick("aim", {0, 1}); });
    const Ray centre = camera.ScreenPointToRay(Vec2(camera.pixelWidth() * 0.5f, camera.pixelHeight() * 0.5f));
    const Vec3 seen = centre.origin + centre.direction * ((ground - centre.origin.y) / centre.direction.y);
    EXPECT_GT(seen.z - player.transform().position().z, 3.0f);
}

}  // namespace
}  // namespace rezo::testing

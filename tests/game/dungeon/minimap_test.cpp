// The map on a real floor, driven by touches and keys as a player gives them: the corner panel
// and its swipes, the full-screen mode and what refuses it, pan and pinch with their bounds, a
// tap on a portal's marker and a tap on nothing.
#include "tests/support/floor_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include "engine/physics/layer_mask.h"
#include "game/dungeon/boss_room.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/end_room.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/minimap_events.h"
#include "game/dungeon/pan_zoom_script.h"
#include "game/dungeon/portal.h"
#include "game/dungeon/room_script.h"
#include "game/dungeon/treasure_room.h"
#include "game/enemies/enemy.h"
#include "game/scenes/floor_scenes.h"
#include "game/templates/minimap_marker.h"

#include <glm/common.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace rezo::testing {
namespace {

constexpr uint64_t kSeed = 3;

bool LoggedLineStarting(const std::string& start) {
    for (const LogLine& line : Log::Lines()) {
        if (line.text.rfind(start, 0) == 0) return true;
    }
    return false;
}

// A screen point as the map's log lines write it.
std::string Written(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// A floor built, its guide's talk read and its title banner gone, with the map's parts at hand.
class MinimapFloor : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(floor_.Build());
        ASSERT_TRUE(floor_.ReadThroughDialogue());
        for (int i = 0; i < 150; ++i) floor_.Step();  // the banner slides away
        GameObject* camera = GameObject::Find("MinimapCamera");
        ASSERT_NE(camera, nullptr);
        map_ = camera->GetComponent<Minimap>();
        mapCamera_ = camera->GetComponent<Camera>();
        panel_ = FindObjectOfType<MinimapEvents>();
        ASSERT_TRUE(map_ && mapCamera_ && panel_);
        ASSERT_EQ(GameObject::Find("Minimap_Btn"), &panel_->gameObject());
        player_ = GameObject::Find("Player");
        hud_ = GameObject::Find("HUD");
        ASSERT_TRUE(player_ && hud_);
        // The tutorial starts in its first fight: the map is locked until it is won.
        if (EnemiesGenerator* fight = Fighting()) {
            lockedAtStart_ = !map_->CanInteract();
            PressM();
            refusedAtStart_ = !map_->MiniMapMode();
            StrikeDown(*fight);
        }
    }

    // The room whose fight is on, if any.
    EnemiesGenerator* Fighting() {
        for (DoorSystem* doors : FindObjectsOfType<DoorSystem>()) {
            if (doors->doorsClosed) return doors->enemiesGen.get();
        }
        return nullptr;
    }
    void StrikeDown(EnemiesGenerator& room) {
        const std::vector<Ref<GameObject>> enemies = room.EnemiesInRoom();
        for (const Ref<GameObject>& e : enemies) {
            if (Enemy* enemy = e ? e->GetComponent<Enemy>() : nullptr) enemy->Hurt(1e6f);
        }
        for (int i = 0; i < 90 && !room.EnemiesInRoom().empty(); ++i) Step();
        Step();
    }

    void Step(std::function<void(InputState&)> feed = {}) { floor_.Step(std::move(feed)); }
    void PressM() {
        Step([](InputState& in) { in.SetKey(Key::M, true); });
        Step([](InputState& in) { in.SetKey(Key::M, false); });
    }
    // One finger down at `from`, moved to `to` over `frames`, and lifted.
    void Drag(Vec2 from, Vec2 to, int frames = 8) {
        Step([from](InputState& in) { in.TouchDown(0, from); });
        for (int i = 1; i <= frames; ++i) {
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / frames);
            Step([p](InputState& in) { in.TouchMove(0, p); });
        }
        Step([to](InputState& in) { in.TouchUp(0, to); });
    }
    // Two fingers about `centre`, their distance going `from` -> `to`.
    void Pinch(Vec2 centre, float from, float to, int frames = 10) {
        auto at = [centre](float d) { return std::pair{centre - Vec2(d / 2, 0), centre + Vec2(d / 2, 0)}; };
        Step([&](InputState& in) {
            in.TouchDown(0, at(from).first);
            in.TouchDown(1, at(from).second);
        });
        for (int i = 1; i <= frames; ++i) {
            const auto [a, b] = at(from + (to - from) * (static_cast<float>(i) / frames));
            Step([a, b](InputState& in) {
                in.TouchMove(0, a);
                in.TouchMove(1, b);
            });
        }
        const auto [a, b] = at(to);
        Step([a, b](InputState& in) {
            in.TouchUp(0, a);
            in.TouchUp(1, b);
        });
    }
    Vec2 PanelCentre() { return ScreenCentre(panel_->gameObject()); }
    static Vec2 ScreenCentre(GameObject& element) {
        RectTransform& r = *element.GetComponent<RectTransform>();
        const auto corners = r.GetCanvasCorners();
        return r.canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    }
    bool FullScreen() const { return map_->MiniMapMode() && !mapCamera_->targetTexture && !hud_->activeSelf(); }

    FloorScene floor_{GetParam(), kSeed};
    Minimap* map_ = nullptr;
    Camera* mapCamera_ = nullptr;
    MinimapEvents* panel_ = nullptr;
    GameObject* player_ = nullptr;
    GameObject* hud_ = nullptr;
    bool lockedAtStart_ = false, refusedAtStart_ = false;
};

TEST_P(MinimapFloor, MKeyAndTapOnThePanelOpenTheFullScreenMapAndMClosesIt) {
    EXPECT_TRUE(mapCamera_->targetTexture) << "the panel shows the camera's texture";
    EXPECT_FLOAT_EQ(mapCamera_->orthographicSize, 30);
    ASSERT_TRUE(map_->openSound && map_->closeSound);
    PressM();
    EXPECT_TRUE(FullScreen());
    EXPECT_EQ(AudioEngine::Get().PlayingCount(map_->openSound), 1u) << "the map opening is heard";
    EXPECT_FLOAT_EQ(mapCamera_->orthographicSize, 20);
    EXPECT_FALSE(Camera::main() && Camera::main()->CompareTag("MainCamera")) << "the game camera is off";
    PressM();
    EXPECT_FALSE(map_->MiniMapMode());
    EXPECT_EQ(AudioEngine::Get().PlayingCount(map_->closeSound), 1u) << "the map closing is heard";
    EXPECT_TRUE(hud_->activeSelf());
    EXPECT_EQ(mapCamera_->targetTexture, map_->minimapRenderTxt);
    EXPECT_FLOAT_EQ(mapCamera_->orthographicSize, 30);
    // A tap on the panel opens it too; its own release does not close it again.
    const Vec2 panel = PanelCentre();
    Step([panel](InputState& in) { in.TouchDown(0, panel); });
    Step([panel](InputState& in) { in.TouchUp(0, panel); });
    Step();
    EXPECT_TRUE(FullScreen());
}

TEST_P(MinimapFloor, ModeOnIsRefusedAfterASwipeUpWithTheGameCameraOffWhilePausedAndDuringAFight) {
    const Vec2 panel = PanelCentre();
    // Swiped up: the panel rolls up and the map will not open; swiped down, it will.
    Drag(panel - Vec2(0, 60), panel + Vec2(0, 60));
    EXPECT_TRUE(LoggedLineStarting("MINIMAP DRAG("));
    EXPECT_TRUE(Log::Contains("MINIMAP UP" + Written(panel + Vec2(0, 60))));
    EXPECT_FALSE(panel_->MiniMapIsVisible());
    PressM();
    EXPECT_FALSE(map_->MiniMapMode());
    EXPECT_TRUE(hud_->activeSelf());
    Drag(panel + Vec2(0, 10), panel - Vec2(0, 60));
    EXPECT_TRUE(Log::Contains("MINIMAP DOWN" + Written(panel - Vec2(0, 60))));
    EXPECT_TRUE(panel_->MiniMapIsVisible());

    // The game camera already off.
    Camera* main = map_->mainCamera.get();
    ASSERT_NE(main, nullptr);
    main->SetEnabled(false);
    PressM();
    EXPECT_FALSE(map_->MiniMapMode());
    main->SetEnabled(true);

    // Paused: neither M nor a tap on the panel opens it over the pause menu.
    Step([](InputState& in) { in.SetKey(Key::Escape, true); });
    Step([](InputState& in) { in.SetKey(Key::Escape, false); });
    ASSERT_EQ(Time::timeScale(), 0.0f);
    PressM();
    Step([panel](InputState& in) { in.TouchDown(0, panel); });
    Step([panel](InputState& in) { in.TouchUp(0, panel); });
    EXPECT_FALSE(map_->MiniMapMode());
    Step([](InputState& in) { in.SetKey(Key::Escape, true); });
    Step([](InputState& in) { in.SetKey(Key::Escape, false); });

    // Into a room with enemies: its doors close and lock the map until the last one is down
    // (the tutorial's only fight is the room it starts in).
    EnemiesGenerator* fight = nullptr;
    for (Module* m : floor_.Rooms()) {
        auto* enemies = m->GetComponent<EnemiesGenerator>();
        if (enemies && m->GetComponent<RoomScript>() && !enemies->EnemiesInRoom().empty()) {
            fight = enemies;
            break;
        }
    }
    if (fight) {
        player_->transform().SetPosition(FloorScene::FloorPoint(*fight->GetComponent<Module>()) + Vec3(0, 0.1f, 0));
        for (int i = 0; i < 5; ++i) Step([](InputState& in) { in.SetStick("move", {0.2f, 0}); });
        Step([](InputState& in) { in.SetStick("move", {0, 0}); });
        ASSERT_EQ(Fighting(), fight);
        EXPECT_FALSE(map_->CanInteract()) << "the fight locks the map";
        PressM();
        EXPECT_FALSE(map_->MiniMapMode());
        StrikeDown(*fight);
    } else {
        EXPECT_TRUE(lockedAtStart_ && refusedAtStart_) << "the first room's fight locks the map";
    }
    EXPECT_TRUE(map_->CanInteract()) << "the room cleared, the map opens again";
    PressM();
    EXPECT_TRUE(FullScreen());
}

TEST_P(MinimapFloor, PinchAndWheelZoomWithin5And24AndDragsPanWithin75OrTheFloor) {
    PressM();
    ASSERT_TRUE(FullScreen());
    const Vec2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
    Pinch(centre, 200, 900);
    EXPECT_LT(mapCamera_->orthographicSize, 20) << "spreading the fingers zooms in";
    Pinch(centre, 100, 2500);
    EXPECT_FLOAT_EQ(mapCamera_->orthographicSize, 5);
    Pinch(centre, 2500, 100);
    EXPECT_FLOAT_EQ(mapCamera_->orthographicSize, 24);
    Step([](InputState& in) { in.AddScroll(3); });
    EXPECT_FLOAT_EQ(mapCamera_->orthographicSize, 24 - 3 * PanZoomScript::kWheelStep);
    EXPECT_TRUE(map_->MiniMapMode()) << "a pinch is no tap";

    // The grabbed point stays under the finger: dragging right moves the view left.
    const Vec3 before = mapCamera_->transform().position();
    Drag(centre, centre + Vec2(100, 0));
    const float perPixel = 2 * mapCamera_->orthographicSize / Screen::height();
    EXPECT_NEAR(mapCamera_->transform().position().x, before.x - 100 * perPixel, 0.05f);
    // Out to 75 m from the floor's origin, or to the farthest module's edge (a hall's too) on a
    // larger floor.
    float reachX = 75, reachZ = 75;
    for (const Ref<GameObject>& o : floor_.generator()->modulesInDungeon) {
        Module* m = o ? o->GetComponent<Module>() : nullptr;
        if (!m) continue;
        const Vec3 c = m->GetCollisionPosition();
        const float half = std::max(m->collisionSize.x, m->collisionSize.z) / 2;
        reachX = std::max(reachX, std::abs(c.x) + half);
        reachZ = std::max(reachZ, std::abs(c.z) + half);
    }
    for (int i = 0; i < 40; ++i) Drag(centre + Vec2(300, 300), centre - Vec2(300, 300));
    EXPECT_FLOAT_EQ(mapCamera_->transform().position().x, reachX);
    EXPECT_FLOAT_EQ(mapCamera_->transform().position().z, reachZ);
    EXPECT_FLOAT_EQ(mapCamera_->transform().position().y, before.y);
    for (int i = 0; i < 80; ++i) Drag(centre - Vec2(300, 300), centre + Vec2(300, 300));
    EXPECT_FLOAT_EQ(mapCamera_->transform().position().x, -reachX);
    EXPECT_FLOAT_EQ(mapCamera_->transform().position().z, -reachZ);
    EXPECT_TRUE(map_->MiniMapMode()) << "drags are no taps";
}

// Zoomed out all the way, every module found so far is on the screen: with only the start room
// found the far bound stays 24; with the whole floor found (halls too) it widens to hold it.
TEST_P(MinimapFloor, ZoomedOutAllTheWayTheFloorFoundSoFarFitsOnTheScreen) {
    const Vec2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
    std::vector<Module*> modules;
    for (const Ref<GameObject>& o : floor_.generator()->modulesInDungeon) {
        if (Module* m = o ? o->GetComponent<Module>() : nullptr) modules.push_back(m);
    }
    ASSERT_GE(modules.size(), 3u);
    for (Module* m : modules) {
        EXPECT_FALSE(m->minimapIcons.empty()) << m->gameObject().name() << ": every module, halls too, shows once walked";
    }
    for (Module* m : modules) m->ModuleDiscovered();
    // A room's plan marks the doorways it leads on through (those with doors), not the walled-up.
    for (Module* m : modules) {
        auto* room = dynamic_cast<RoomScript*>(m);
        if (!room || m->minimapIcons.empty()) continue;
        size_t marks = 0;
        for (Transform* child : m->minimapIcons.front()->transform().children())
            marks += child->gameObject().name() == "MinimapDoorway" && child->gameObject().activeInHierarchy() ? 1 : 0;
        EXPECT_EQ(marks, room->DoorsInRoom().size()) << m->gameObject().name();
    }
    PressM();
    ASSERT_TRUE(FullScreen());
    for (int i = 0; i < 6; ++i) Pinch(centre, 2500, 100);
    EXPECT_GT(mapCamera_->orthographicSize, 24) << "a whole floor needs more than the start room";
    for (Module* m : modules) {
        const Vec3 c = m->GetCollisionPosition();
        const Vec3 half = glm::abs(m->transform().rotation() * (m->collisionSize * 0.5f));
        for (const Vec3& corner : {c + Vec3(half.x, 0, half.z), c + Vec3(-half.x, 0, half.z),
                                   c + Vec3(half.x, 0, -half.z), c + Vec3(-half.x, 0, -half.z)}) {
            const Vec3 v = mapCamera_->WorldToViewportPoint(corner + Vec3(0, kMinimapMarkerHeight, 0));
            EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)
                << m->gameObject().name() << " corner (" << corner.x << ", " << corner.z << ") off the screen at ("
                << v.x << ", " << v.y << ")";
        }
    }
    // Zooming back in lets the player look closely again.
    for (int i = 0; i < 8; ++i) Pinch(centre, 100, 2500);
    EXPECT_FLOAT_EQ(mapCamera_->orthographicSize, 5);
}

TEST_P(MinimapFloor, ATappedPortalTeleportsAndClosesTheMapInOneFrameATapOnNothingClosesOnRelease) {
    // The start room was discovered as the floor began: its portal's marker shows.
    Portal* portal = nullptr;
    for (Portal* p : FindObjectsOfType<Portal>()) {
        if (p->GetComponentInParent<Module>() == floor_.Rooms().front()) portal = p;
    }
    ASSERT_NE(portal, nullptr) << "the start room has a teleport portal";
    GameObject* marker = GameObject::Find("PortalMarker");
    ASSERT_TRUE(marker && marker->activeInHierarchy());
    player_->transform().SetPosition(portal->transform().position() + Vec3(12, 0.1f, 9));

    // Nothing under the finger: the map stays open until the finger lifts.
    PressM();
    ASSERT_TRUE(FullScreen());
    const Vec2 corner(20, 20);
    Step([corner](InputState& in) { in.TouchDown(0, corner); });
    EXPECT_TRUE(map_->MiniMapMode());
    Step([corner](InputState& in) { in.TouchUp(0, corner); });
    EXPECT_FALSE(map_->MiniMapMode());
    EXPECT_TRUE(hud_->activeSelf());

    PressM();
    ASSERT_TRUE(FullScreen());
    const Vec2 onMarker(mapCamera_->WorldToScreenPoint(marker->transform().position()));
    Step([onMarker](InputState& in) { in.TouchDown(0, onMarker); });
    EXPECT_TRUE(Log::Contains("IT WORKSSS!!!"));
    EXPECT_FALSE(map_->MiniMapMode()) << "in the frame of the tap";
    EXPECT_TRUE(hud_->activeSelf());
    const Vec3 at = player_->transform().position(), pad = portal->transform().position();
    EXPECT_NEAR(at.x, pad.x, 0.3f);
    EXPECT_NEAR(at.z, pad.z, 0.3f);
    Step([onMarker](InputState& in) { in.TouchUp(0, onMarker); });
    EXPECT_FALSE(map_->MiniMapMode());

    // A tap on the pause menu drawn over the map is the menu's, not the map's.
    PressM();
    ASSERT_TRUE(FullScreen());
    Step([](InputState& in) { in.SetKey(Key::Escape, true); });
    Step([](InputState& in) { in.SetKey(Key::Escape, false); });
    GameObject* resume = GameObject::Find("ResumeButton");
    ASSERT_TRUE(resume && resume->activeInHierarchy()) << "paused";
    const Vec2 onResume = ScreenCentre(*resume);
    Step([onResume](InputState& in) { in.TouchDown(0, onResume); });
    Step([onResume](InputState& in) { in.TouchUp(0, onResume); });
    Step();
    EXPECT_FALSE(resume->activeInHierarchy()) << "resumed";
    EXPECT_TRUE(FullScreen()) << "the map stays open";
}

INSTANTIATE_TEST_SUITE_P(Floors, MinimapFloor, ::testing::Values(kRezoFloorSceneName, kTutorialSceneName),
                         FloorSceneTestName);

// Every floor puts a teleport portal in its start room, its treasure room and its end (the end
// room or the boss's arena), each with its marker among the room's minimap markers.
class FloorPortals : public ::testing::TestWithParam<const char*> {};

TEST_P(FloorPortals, InTheStartTreasureAndEndRooms) {
    FloorScene floor(GetParam(), kSeed);
    ASSERT_TRUE(floor.Build());
    auto holdsOne = [](Module& m) {
        Portal* portal = m.GetComponentInChildren<Portal>(true);
        if (!portal) return false;
        for (const Ref<GameObject>& icon : m.minimapIcons) {
            if (icon && icon->parentObject() == &portal->gameObject() && icon->CompareTag("Portal") &&
                icon->layer() == LayerMask::NameToLayer("Minimap"))
                return true;
        }
        return false;
    };
    const std::vector<Module*> rooms = floor.Rooms();
    ASSERT_FALSE(rooms.empty());
    EXPECT_TRUE(holdsOne(*rooms.front())) << "the start room";
    int ends = 0;
    for (Module* m : rooms) {
        const bool treasure = m->GetComponent<TreasureRoom>(), end = m->GetComponent<EndRoom>() || m->GetComponent<BossRoom>();
        ends += end;
        if (treasure || end) {
            EXPECT_TRUE(holdsOne(*m)) << m->name();
        } else if (m != rooms.front()) {
            EXPECT_FALSE(m->GetComponentInChildren<Portal>(true)) << m->name();
        }
    }
    // The last floor ends in two rooms: the scientist's lab and, past it, the PC boss's.
    EXPECT_EQ(ends, std::string(GetParam()) == kRezo3FloorSceneName ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorPortals,
                         ::testing::Values(kRezoFloorSceneName, kRezo2FloorSceneName, kRezo3FloorSceneName,
                                           kTutorialSceneName),
                         FloorSceneTestName);

}  // namespace
}  // namespace rezo::testing

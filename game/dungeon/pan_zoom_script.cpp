/*
 * Turns pointer, wheel and pinch input into moves and zooms of the camera on the same object.
 * OnEnable widens the pan limits and refits the far zoom bound, so both follow the floor whenever
 * the script is enabled. Update then takes the frame's input in a fixed order: press, wheel, then
 * pinch, drag or release. A press records where it began and sets pressed_, without which the drag
 * and release branches do nothing.
 */
#include "game/dungeon/pan_zoom_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

#include "game/dungeon/minimap.h"
#include "game/dungeon/module.h"
#include "game/dungeon/primary_pointer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace rezo {

// OnEnable only raises these limits, so 75 has to stand before its first run.
PanZoomScript::PanZoomScript() : limitX(75), limitZ(75) {}

void PanZoomScript::Awake() {
    thisCamera = GetComponent<Camera>();
    minimap = GetComponent<Minimap>();
}

void PanZoomScript::Start() {
    zoomOutMin = 5;
    zoomOutMax = 24;
    FitFoundFloor();
}

void PanZoomScript::OnEnable() {
    // A press left over from an earlier spell on the map must not count as a drag or tap in this
    // one.
    pressed_ = false;
    // A floor larger than the bounds widens them to its farthest room, so all of it can be seen.
    for (Module* module : FindObjectsOfType<Module>()) {
        // A turned module's footprint runs along either axis.
        const Vec3 centre = module->GetCollisionPosition();
        // The longer side serves both axes: a 20 by 30 module centred at x 90 reaches 15 further,
        // which makes limitX 105.
        const float reach = std::max(module->collisionSize.x, module->collisionSize.z) * 0.5f;
        limitX = std::max(limitX, std::abs(centre.x) + reach);
        limitZ = std::max(limitZ, std::abs(centre.z) + reach);
    }
    FitFoundFloor();
}

void PanZoomScript::FitFoundFloor() {
    zoomOutMax = std::max(zoomOutMax, 24.0f);
    bool any = false;
    Vec2 lo{0, 0}, hi{0, 0};
    // The first point replaces the empty box; otherwise the origin would be taken in even when
    // nothing found lies there.
    auto take = [&](Vec2 p) {
        lo = any ? glm::min(lo, p) : p;
        hi = any ? glm::max(hi, p) : p;
        any = true;
    };
    for (Module* module : FindObjectsOfType<Module>()) {
        bool found = false;
        for (const Ref<GameObject>& icon : module->minimapIcons) found = found || (icon && icon->activeSelf());
        if (!found) continue;
        const Vec3 centre = module->GetCollisionPosition();
        const Vec3 half = module->FootprintHalfExtents();
        take({centre.x - half.x, centre.z - half.z});
        take({centre.x + half.x, centre.z + half.z});
    }
    if (const Minimap* map = minimap.get()) {
        if (const Transform* player = map->player.get()) take({player->position().x, player->position().z});
    }
    Camera* camera = thisCamera.get();
    if (!any || !camera) return;
    const float aspect = std::max(camera->aspect(), 0.1f);
    const Vec2 half = (hi - lo) * 0.5f;
    // A little room around the edge so the outermost outlines do not touch the screen's rim.
    const float fit = std::max(half.y, half.x / aspect) * 1.08f + 3;
    // A found box 120 wide and 60 deep at aspect 2 has halves 60 and 30, so fit is 30 * 1.08 + 3 =
    // 35.4; a small box falls back to 24.
    zoomOutMax = std::max(24.0f, fit);
    const Vec2 mid = (lo + hi) * 0.5f;
    foundCentre_ = {mid.x, 0, mid.y};
}

void PanZoomScript::Zoom(float increment) {
    Camera* camera = thisCamera.get();
    if (!camera) return;
    const float before = camera->orthographicSize;
    const float after = std::clamp(before - increment, zoomOutMin, zoomOutMax);
    camera->orthographicSize = after;
    // Zooming out glides the view towards the middle of the floor found so far, reaching it at
    // the far bound, so zoomed all the way out the whole of it is on the screen.
    if (after > before && zoomOutMax > before) {
        // The share of the offset from the middle that remains: going from size 10 to 17 with the
        // bound at 24 keeps 7 / 14, half of it, and reaching 24 keeps none.
        const float keep = (zoomOutMax - after) / (zoomOutMax - before);
        const Vec3 p = transform().position();
        const Vec3 to{foundCentre_.x + (p.x - foundCentre_.x) * keep, p.y, foundCentre_.z + (p.z - foundCentre_.z) * keep};
        transform().SetPosition(to);
    }
}

void PanZoomScript::Update() {
    Minimap* map = minimap.get();
    Camera* camera = thisCamera.get();
    minimapIsActive = map && map->MiniMapMode();
    if (!minimapIsActive || !camera) return;
    Log::Info([] { return "Minimap Mode On"; });
    const InputState& in = Input::state();
    const PrimaryPointer pointer = PrimaryPointer::Read(in);
    if (pointer.down && map->PointerOnMap(pointer.position)) {
        Log::Info([] { return "TouchStart"; });
        touchStart = camera->ScreenToWorldPoint(Vec3(pointer.position, 0));
        firstTouch = pointer.position;
        pressed_ = true;
    }
    if (in.scroll() != 0) Zoom(in.scroll() * kWheelStep);
    if (in.touchCount() == 2) {
        const Touch& a = in.touches()[0];
        const Touch& b = in.touches()[1];
        // Taking off each finger's delta gives the gap one frame ago; a gap grown from 200 to 260
        // zooms in by 0.6.
        const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float now = glm::length(a.position - b.position);
        Zoom((now - before) * 0.01f);
        // The finger left after a pinch can neither drag nor tap until a new press begins.
        pressed_ = false;
        paning = false;
    } else if (pointer.held && pressed_) {
        Log::Info([] { return "TouchSlide"; });
        const Vec3 direction = touchStart - camera->ScreenToWorldPoint(Vec3(pointer.position, 0));
        Vec3 p = transform().position() + direction;
        p.x = std::clamp(p.x, -limitX, limitX);
        p.z = std::clamp(p.z, -limitZ, limitZ);
        transform().SetPosition({p.x, transform().position().y, p.z});
        // This branch also runs in the frame of the press, so a pointer that never moves ends with
        // currentTouch equal to firstTouch, which the release takes as a tap.
        currentTouch = pointer.position;
        paning = currentTouch != firstTouch;
    } else if (pointer.released && pressed_) {
        const bool tap = firstTouch == currentTouch;
        pressed_ = false;
        paning = false;
        if (tap) map->MinimapModeOff();
    }
}

}  // namespace rezo

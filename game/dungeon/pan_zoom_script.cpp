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

namespace rezo {

PanZoomScript::PanZoomScript() : limitX(75), limitZ(75) {}

void PanZoomScript::Awake() {
    thisCamera = GetComponent<Camera>();
    minimap = GetComponent<Minimap>();
}

void PanZoomScript::Start() {
    zoomOutMin = 5;
    zoomOutMax = 24;
}

void PanZoomScript::OnEnable() {
    pressed_ = false;
    // A floor larger than the bounds widens them to its farthest room, so all of it can be seen.
    for (Module* module : FindObjectsOfType<Module>()) {
        // A turned module's footprint runs along either axis.
        const Vec3 centre = module->GetCollisionPosition();
        const float reach = std::max(module->collisionSize.x, module->collisionSize.z) * 0.5f;
        limitX = std::max(limitX, std::abs(centre.x) + reach);
        limitZ = std::max(limitZ, std::abs(centre.z) + reach);
    }
}

void PanZoomScript::Zoom(float increment) {
    if (Camera* camera = thisCamera.get())
        camera->orthographicSize = std::clamp(camera->orthographicSize - increment, zoomOutMin, zoomOutMax);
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
        const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float now = glm::length(a.position - b.position);
        Zoom((now - before) * 0.01f);
        pressed_ = false;
        paning = false;
    } else if (pointer.held && pressed_) {
        Log::Info([] { return "TouchSlide"; });
        const Vec3 direction = touchStart - camera->ScreenToWorldPoint(Vec3(pointer.position, 0));
        Vec3 p = transform().position() + direction;
        p.x = std::clamp(p.x, -limitX, limitX);
        p.z = std::clamp(p.z, -limitZ, limitZ);
        transform().SetPosition({p.x, transform().position().y, p.z});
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

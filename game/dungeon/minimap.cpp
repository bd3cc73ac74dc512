/*
 * One camera serves both the HUD's small map and the full-screen one, and `minimapMode` says
 * which. Update toggles the mode and, while it is on, casts a ray from a press to find a portal's
 * marker; LateUpdate follows the player only while it is off. MinimapModeOn and MinimapModeOff
 * mirror each other over the HUD, the catcher, the game camera, the render target, the zoom and
 * the pan script, so whatever one changes the other must put back.
 */
#include "game/dungeon/minimap.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

#include "game/core/my_tags.h"
#include "game/core/singleton.h"
#include "game/dungeon/minimap_events.h"
#include "game/dungeon/pan_zoom_script.h"
#include "game/dungeon/portal.h"
#include "game/dungeon/primary_pointer.h"

namespace rezo {

void Minimap::Awake() {
    minimapCamera = GetComponent<Camera>();
    panZoomBehaviour = GetComponent<PanZoomScript>();
}

void Minimap::Start() {
    canInteract = true;
    minimapMode = false;
}

void Minimap::Update() {
    if (Input::ControlDown("minimap")) {
        if (minimapMode)
            MinimapModeOff();
        else
            PlayerOpensMap();
        // The frame that toggles the map ends here, so a press in that same frame cannot also pick
        // a portal.
        return;
    }
    if (!minimapMode) return;
    // Portal selection: a press on a portal's marker travels there.
    const PrimaryPointer pointer = PrimaryPointer::Read(Input::state());
    Camera* camera = minimapCamera.get();
    if (!pointer.down || !camera || !PointerOnMap(pointer.position)) return;
    const Ray ray = camera->ScreenPointToRay(pointer.position);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kPickDistance, minimapLayer)) return;
    GameObject* marker = hit.gameObject();
    if (!marker || !marker->CompareTag(MyTags::PORTAL_TAG)) return;
    Log::Info("IT WORKSSS!!!");
    // The ray hits the marker, but the Portal is looked up on its parent; without one the map
    // still closes.
    if (GameObject* parent = marker->parentObject()) {
        if (Portal* portal = parent->GetComponent<Portal>()) portal->PortalSelected();
    }
    MinimapModeOff();
}

void Minimap::LateUpdate() {
    if (minimapMode) return;
    Log::Info([] { return "Minimap Camera Following"; });
    Transform* target = player.get();
    if (!target) return;
    const Vec3 p = target->position();
    // Only x and z follow the player; the camera keeps its own height.
    transform().SetPosition({p.x, transform().position().y, p.z});
}

void Minimap::PlayerOpensMap() {
    // MinimapModeOn does not test these two itself, so a player's request has to come through
    // here. Closing is not held back by them.
    if (Singleton::Instance().LoadingScreenRunning() || Time::timeScale() <= 0) return;
    MinimapModeOn();
}

bool Minimap::PointerOnMap(Vec2 screenPoint) const {
    UiSystem* ui = UiSystem::Find();
    GameObject* over = ui ? ui->Raycast(screenPoint) : nullptr;
    const GameObject* catcher = fullScreenCatcher.get();
    // With no UI system, or nothing under the point, the point counts as on the map.
    return !over || (catcher && over->transform().IsChildOf(catcher->transform()));
}

void Minimap::MinimapModeOn() {
    Camera* main = mainCamera.get();
    Camera* camera = minimapCamera.get();
    MinimapEvents* panel = minimapEvents.get();
    // Everything is tested before anything changes, so a refusal leaves no half-opened map. The
    // game camera is switched off below, so a second call while the map is open also stops here.
    if (!main || !main->enabled() || !camera || !panel || !panel->MiniMapIsVisible() || !canInteract) return;
    if (GameObject* hud = HUD.get()) hud->SetActive(false);
    if (GameObject* catcher = fullScreenCatcher.get()) catcher->SetActive(true);
    camera->targetTexture = nullptr;
    camera->SetEnabled(true);
    main->SetEnabled(false);
    camera->orthographicSize = kModeSize;
    minimapMode = true;
    if (PanZoomScript* panZoom = panZoomBehaviour.get()) panZoom->SetEnabled(true);
    if (AudioSource* s = source.get(); s && openSound) s->PlayOneShot(openSound);
}

void Minimap::MinimapModeOff() {
    Camera* camera = minimapCamera.get();
    if (!camera || !camera->enabled()) return;
    if (GameObject* hud = HUD.get()) hud->SetActive(true);
    if (GameObject* catcher = fullScreenCatcher.get()) catcher->SetActive(false);
    // The camera is enabled while following too, so a call outside minimap mode gets this far;
    // testing the mode before it is cleared keeps that call silent.
    if (AudioSource* s = source.get(); s && closeSound && minimapMode) s->PlayOneShot(closeSound);
    if (Camera* main = mainCamera.get()) main->SetEnabled(true);
    camera->SetEnabled(false);
    camera->SetEnabled(true);
    camera->targetTexture = minimapRenderTxt;
    camera->orthographicSize = kFollowSize;
    minimapMode = false;
    if (PanZoomScript* panZoom = panZoomBehaviour.get()) panZoom->SetEnabled(false);
}

}  // namespace rezo

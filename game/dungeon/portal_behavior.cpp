#include "game/dungeon/portal_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

#include "game/core/my_tags.h"
#include "game/core/singleton.h"
#include "game/flow/scene_loader.h"
#include "game/player/camera_follow.h"

#include <algorithm>

namespace rezo {

void PortalBehavior::Start() { cam = FindObjectOfType<CameraFollow>(); }

void PortalBehavior::Update() {
    if (aux == 0) {
        range = std::min(1.0f, range + Time::deltaTime());
        if (range > 0.6f) aux = 1;
    } else if (aux == 1) {
        range = std::max(0.0f, range - Time::deltaTime());
        if (range < 0.1f) aux = 0;
    }
    if (mat) mat->SetFloat("_Range", range);
    Singleton& run = Singleton::Instance();
    if (!run.ChangeScene()) return;
    // The dissolve is spent: the next scene starts with a player standing in no portal.
    run.SetChangeScene(false);
    run.SetIsDisolving(false);
    // A floor is built behind the loading screen, as when the loader brings it.
    if (SceneLoader* loader = SceneLoader::Find(); loader && SceneLoader::IsFloorScene(sceneName)) {
        loader->ShowLoadingScreen();
    }
    SceneManager::Get().LoadScene(sceneName);
}

void PortalBehavior::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(MyTags::PLAYER_TAG)) return;
    Singleton::Instance().SetIsDisolving(true);
    // Without a camera the dissolve still starts, just with no zoom.
    if (CameraFollow* c = cam.get()) c->ZoomPortal();
}

void PortalBehavior::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag(MyTags::PLAYER_TAG)) return;
    Singleton::Instance().SetIsDisolving(false);
    if (CameraFollow* c = cam.get()) c->CameraZoomIn();
}

}  // namespace rezo

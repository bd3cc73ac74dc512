/*
 * Owns the static events and decides when their handlers are dropped. A hub that finds the
 * instance slot free takes it and listens for scene loads; a load then empties four events, so
 * their users must subscribe again afterwards. The Ex methods pass a request to the current
 * handlers and do nothing when there are none.
 */
#include "game/core/event_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace rezo {

Ref<EventManager> EventManager::instance;
EventManager::SingleAction EventManager::initPopUp;
EventManager::ActionP<int> EventManager::changePopUpImage;
EventManager::ActionP<NPCData*> EventManager::initText;
EventManager::ActionP<const PopUpData*> EventManager::changePopUpData;
EventManager::ActionP<SpriteRef> EventManager::changeUISprite;

void EventManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        // The first hub stays; a later one removes its whole object.
        Destroy(&gameObject());
        // Returning here keeps the duplicate from subscribing to scene loads below.
        return;
    }
    SceneManager::Get().sceneLoaded.Add(this, &EventManager::OnLevelLoaded);
}

void EventManager::OnLevelLoaded(Scene& scene) {
    // Only the hub in the slot may clear the events, since they are static and shared by all hubs.
    if (instance.get() != this) return;
    initPopUp.Clear();
    changePopUpImage.Clear();
    initText.Clear();
    changePopUpData.Clear();
    Log::Info("level loaded: " + std::to_string(scene.buildIndex()));
}

void EventManager::ExInitPopUp() {
    if (!initPopUp.Empty()) initPopUp.Invoke();
}

void EventManager::ExChangePopUpImage(int i) {
    if (!changePopUpImage.Empty()) changePopUpImage.Invoke(i);
}

void EventManager::ExInitText(NPCData* data) {
    if (!initText.Empty()) initText.Invoke(data);
}

void EventManager::ExChangePopUpData(const PopUpData* data) {
    if (!changePopUpData.Empty()) changePopUpData.Invoke(data);
}

void EventManager::ExChangeUISprite(SpriteRef sprite) {
    if (!changeUISprite.Empty()) changeUISprite.Invoke(std::move(sprite));
}

}  // namespace rezo

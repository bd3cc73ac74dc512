/*
 * Passes what the template set to the EventManager. Pop-up data goes first, so it is in place
 * before ExInitPopUp asks for the pop-up.
 */
#include "game/dialogue/trigger_dialogue.h"

#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/singleton.h"

namespace rezo {

void TriggerDialogue::OnTriggerEnter(Collider&) {
    if (fired_) return;
    // Set before the hub is called, so an entry arriving meanwhile is ignored.
    fired_ = true;
    EventManager* hub = EventManager::instance.get();
    if (popUpData && hub) hub->ExChangePopUpData(popUpData);
    switch (triggerType) {
    case TriggerType::text:
        if (GameObject* c = canvas.get()) c->SetActive(false);
        if (hub) hub->ExInitText(npcData);
        break;
    case TriggerType::popUp:
        if (GameObject* c = canvas.get()) c->SetActive(false);
        if (hub) hub->ExInitPopUp();
        break;
    // Pop-up data and the cutscene state are still set.
    case TriggerType::none:
        break;
    }
    Singleton::Instance().SetInCinematic(true);
    gameObject().SetActive(false);
}

}  // namespace rezo

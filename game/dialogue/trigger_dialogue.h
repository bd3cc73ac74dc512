#pragma once
// TriggerDialogue: a volume that opens a conversation or a pop-up when something walks in. It
// hides the gameplay canvas, holds the game in the cutscene state and fires only once.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class GameObject;
struct NPCData;
struct PopUpData;

enum class TriggerType { text = 0, popUp = 1, none = 2 };

class TriggerDialogue : public Behaviour {
public:
    // --- set by the template ---
    NPCData* npcData = nullptr;
    const PopUpData* popUpData = nullptr;
    Ref<GameObject> canvas;
    TriggerType triggerType = TriggerType::text;

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;
};

}  // namespace rezo

#pragma once
// NPCDialogReader: a character the player can talk to. Entering the scene puts every one of its
// conversations back at their first line; Talk opens its conversation where it was left.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/dialogue/i_talkable.h"

#include <vector>

namespace rezo {

class DIalogManager;
struct NPCData;

class NPCDialogReader : public Behaviour, public ITalkable {
public:
    // --- set by the template ---
    std::vector<NPCData*> npcDatas;
    NPCData* npcData = nullptr;

    Ref<DIalogManager> dialigM;

    void Talk() override;

protected:
    void Start() override;

private:
    Routine CoTalk();
};

}  // namespace rezo

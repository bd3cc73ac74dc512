/*
 * Opens a character's conversation after a delay. Start rewinds the listed conversations; Talk
 * starts a coroutine that gives the manager its data at once, waits 1.7 seconds, shows the panel
 * and then reads from ActualIndex.
 */
#include "game/dialogue/npc_dialog_reader.h"

#include "engine/core/game_object.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/dialog_manager.h"
#include "game/dialogue/npc_data.h"

namespace rezo {

void NPCDialogReader::Start() {
    dialigM = FindObjectOfType<DIalogManager>();
    for (NPCData* data : npcDatas) {
        if (data) data->ActualIndex = 0;
    }
}

void NPCDialogReader::Talk() { StartCoroutine(CoTalk()); }

Routine NPCDialogReader::CoTalk() {
    if (DIalogManager* manager = dialigM.get()) manager->actualData = npcData;
    co_await Wait::Seconds(1.7f);
    if (DialogConfig* config = DialogConfig::instance.get()) {
        if (GameObject* panel = config->dialogPanel.get()) panel->SetActive(true);
    }
    // The manager is fetched again because it may have gone during the wait.
    if (DIalogManager* manager = dialigM.get(); manager && npcData) manager->Read(npcData->ActualIndex);
}

}  // namespace rezo

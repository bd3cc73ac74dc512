/*
 * Moves the run to its next scene when the player enters the trigger. Without a closing talk,
 * OnTriggerEnter goes straight to GoToMainScreen; with one, it starts the talk and waits for the
 * endText event, whose handler ClosingTalkEnded then goes on. talking_ keeps the talk from
 * starting twice, and triggered_ keeps the load from being asked for twice.
 */
#include "game/flow/beta_end_script.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"

#include "game/core/event_manager.h"
#include "game/core/my_tags.h"
#include "game/core/scene_names.h"
#include "game/core/singleton.h"
#include "game/dialogue/custom_tags.h"
#include "game/flow/scene_loader.h"

namespace rezo {

std::string BetaEndScript::NextScene(const std::string& current) {
    if (current == kTutorialSceneName) return kMenuSceneName;
    if (current == kRezoFloorSceneName) return kRezo2FloorSceneName;
    if (current == kRezo2FloorSceneName) return kRezo3FloorSceneName;
    return "";
}

void BetaEndScript::Start() { sceneName = SceneManager::Get().activeScene().name(); }

void BetaEndScript::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(MyTags::PLAYER_TAG)) return;
    if (closingTalk && !triggered_) {
        if (talking_) return;
        EventManager* hub = EventManager::instance.get();
        if (hub) {
            talking_ = true;
            Singleton::Instance().SetInCinematic(true);
            // Subscribed before the talk starts, so that its end cannot be missed. With no event
            // hub the talk is skipped and the run moves on at once.
            CustomTags::endText.Add(this, &BetaEndScript::ClosingTalkEnded);
            hub->ExInitText(closingTalk);
            return;
        }
    }
    GoToMainScreen();
}

void BetaEndScript::ClosingTalkEnded() {
    // Without this, the end of a later conversation would call the handler again.
    CustomTags::endText.Remove(this, &BetaEndScript::ClosingTalkEnded);
    // The player stays on the pad while the menu loads.
    Singleton::Instance().SetCanMove(false);
    GoToMainScreen();
}

std::string BetaEndScript::Destination() const {
    // The designer's scene wins over the table. sceneName is empty until Start has run, so the
    // active scene is asked instead.
    if (!nextScene.empty()) return nextScene;
    return NextScene(sceneName.empty() ? SceneManager::Get().activeScene().name() : sceneName);
}

void BetaEndScript::GoToMainScreen() {
    const std::string next = Destination();
    // One way on per trigger: the player standing in it for several steps loads once.
    if (next.empty() || triggered_) return;
    SceneLoader* loader = SceneLoader::Find();
    if (!loader) return;
    // Set only once a loader is found, so a failed search does not use up the trigger.
    triggered_ = true;
    loader->LoadScene(next);
}

}  // namespace rezo

/*
 * Update does nothing until the loading screen has gone and an animator is set. CoEnd releases the
 * cutscene state before it switches the object off.
 */
#include "game/dialogue/prensent_title.h"

#include "engine/core/game_object.h"
#include "game/core/singleton.h"

namespace rezo {

void PrensentTitle::Update() {
    Singleton& run = Singleton::Instance();
    Animator* a = anim.get();
    if (run.LoadingScreenRunning() || !a) return;
    run.SetInCinematic(true);
    a->Play("IdlePanelIntroFadeInFadeOut");
    StartCoroutine(CoEnd());
}

Routine PrensentTitle::CoEnd() {
    co_await Wait::Seconds(3);
    Singleton::Instance().SetInCinematic(false);
    gameObject().SetActive(false);
}

}  // namespace rezo

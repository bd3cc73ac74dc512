/*
 * A single coroutine waits out the loading screen, then queues the banner's moves and the panel
 * switch as one sequence that runs on after the coroutine ends.
 */
#include "game/ui/title_panel_behavior.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

#include "game/core/singleton.h"

namespace rezo {

void TitlePanelBehavior::Start() { StartCoroutine(Present()); }

Routine TitlePanelBehavior::Present() {
    while (Singleton::Instance().LoadingScreenRunning()) co_await Wait::NextFrame();
    RectTransform* banner = title.get();
    if (!banner) co_return;
    // Both moves keep the banner's own height, so only x changes.
    const float y = banner->anchoredPosition().y;
    Ref<GameObject> panel = gameplayPanel;
    Ref<GameObject> self(gameObject());
    // The switch comes after 0.5 + 1 + 1 + 1 = 3.5 seconds.
    Tweens::Sequence()
        ->AppendInterval(0.5f)
        .Append(UiTweens::MoveAnchored(*banner, {0, y}, 1))
        .AppendInterval(1)
        .Append(UiTweens::MoveAnchored(*banner, {1300, y}, 1))
        .AppendCallback([panel, self] {
            if (GameObject* p = panel.get()) p->SetActive(true);
            if (GameObject* o = self.get()) o->SetActive(false);
        });
}

}  // namespace rezo

/*
 * Runs the fades and an equally long timer side by side, both on unscaled time, so a zero time
 * scale does not stall them.
 */
#include "game/ui/screen_fade.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"

namespace rezo {

void ScreenFade::OnEnable() {
    const std::vector<Graphic*> graphics = gameObject().GetComponentsInChildren<Graphic>();
    for (Graphic* g : graphics) {
        // Lets clicks through to whatever lies behind during the fade.
        g->raycastTarget = false;
        UiTweens::Fade(*g, 0, duration)->SetUnscaledTime();
    }
    Ref<GameObject> self(gameObject());
    Tweens::Sequence()->AppendInterval(duration).AppendCallback([self] {
        if (GameObject* o = self.get()) o->SetActive(false);
    }).SetUnscaledTime();
}

}  // namespace rezo

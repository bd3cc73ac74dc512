/*
 * Swaps the system cursor for the drawn mark while the pointer aims in play: LateUpdate decides it
 * anew each frame, Show applies it to both, and the mark then moves to the cursor.
 */
#include "game/player/aim_reticle.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/singleton.h"

namespace rezo {

void AimReticle::Show(bool visible) {
    if (GameObject* mark = shape.get(); mark && mark->activeSelf() != visible) mark->SetActive(visible);
    Screen::SetCursorVisible(!visible);
}

// LateUpdate stops with the component, so without this the system cursor could stay hidden.
void AimReticle::OnDisable() { Show(false); }

void AimReticle::LateUpdate() {
    const ControlSystem* controls = ControlSystem::Find();
    const Vec2 cursor = Input::mousePosition();
    UiSystem* ui = UiSystem::Find();
    const Singleton& run = Singleton::Instance();
    // A paused game (time stopped) gives the cursor back to its menu.
    const bool aiming = controls && controls->pointerAim() && !run.InCinematic() && run.CanMove() &&
                        Time::timeScale() > 0 && !(ui && ui->IsPointerOverUi(cursor));
    Show(aiming);
    if (!aiming) return;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    RectTransform* rect = GetComponent<RectTransform>();
    // Screen pixels become canvas units here; the result suits a rect anchored at the canvas's
    // bottom-left corner.
    if (canvas && rect) rect->SetAnchoredPosition(canvas->ScreenToCanvas(cursor));
}

}  // namespace rezo

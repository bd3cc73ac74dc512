#include "game/ui/menu_focus.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace rezo {

void MenuFocus::OnEnable() { focusPending_ = true; }

void MenuFocus::Refocus() {
    Button* b = first.get();
    if (!b || !b->isActiveAndEnabled()) return;
    UiSystem::Get().SetSelected(b);
    focusPending_ = false;
}

void MenuFocus::Update() {
    // The buttons wake with the panel: the focus goes on in the first frame they are all up.
    if (focusPending_) Refocus();
    Button* c = cancel.get();
    if (!c || !c->isActiveAndEnabled()) return;
    if (Input::ControlDown("cancel") || (escapeCancels && Input::GetKeyDown(Key::Escape))) c->Click();
}

}  // namespace rezo

#pragma once
// MenuFocus: gives a menu panel a visible focus for keys and pads. When its panel opens it
// selects the panel's first button; the arrow keys move the focus among the panel's buttons
// (the pad's d-pad moves it through the interface), Enter or the pad's A clicks it;
// the cancel control (Backspace, the pad's B) and, unless told otherwise, Escape click its
// cancel button.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace rezo {

class Button;

class MenuFocus : public Behaviour {
public:
    // Set by the template.
    Ref<Button> first;
    Ref<Button> cancel;
    bool escapeCancels = true;

    // Puts the focus on `first` again (on the first button shown when `first` is put away).
    void Refocus();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Move(Vec2 direction);
    bool focusPending_ = false;
};

}  // namespace rezo

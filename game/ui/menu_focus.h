#pragma once
// MenuFocus: gives a menu panel a visible focus for keys and pads. When its panel opens it
// selects the panel's first button (the arrows, the d-pad and Enter/A then work from there);
// the cancel control (Backspace, the pad's B) and, unless told otherwise, Escape click its
// cancel button.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class Button;

class MenuFocus : public Behaviour {
public:
    // Set by the template.
    Ref<Button> first;
    Ref<Button> cancel;
    bool escapeCancels = true;

    // Puts the focus on `first` again.
    void Refocus();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool focusPending_ = false;
};

}  // namespace rezo

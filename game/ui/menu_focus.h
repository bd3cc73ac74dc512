#pragma once
// MenuFocus: gives a menu panel a visible focus for keys and pads. When its panel opens it
// selects the panel's first button; the arrow keys move the focus among the panel's buttons
// (the pad's d-pad moves it through the interface), Enter or the pad's A clicks it;
// the cancel control (Backspace, the pad's B) and, unless told otherwise, Escape click its
// cancel button. Panels open over one another (a pop-up over its menu): the last one opened
// takes the keys, and closing it gives the focus back to the button it was opened from.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

#include <vector>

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
    // Whether this panel is the open one the keys go to (the last opened of those still open).
    bool OnTop() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Move(Vec2 direction);
    bool focusPending_ = false;
    // The button that had the focus when this panel opened.
    Ref<Button> returnTo_;
    // The panels open now, in the order they opened.
    static std::vector<Ref<MenuFocus>> open_;
};

}  // namespace rezo

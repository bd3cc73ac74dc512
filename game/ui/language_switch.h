#pragma once
// LanguageSwitch: the main menu's language button. Each press switches the game's language
// setting between English and Spanish (the dialogue and pop-ups of the next scene read it) and
// writes the choice on its label.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace rezo {

class LanguageSwitch : public Behaviour {
public:
    // --- set by the template ---
    Ref<Text> label;

    void Toggle();
    // Writes the language on the label.
    void Show();

protected:
    void Start() override;

};

}  // namespace rezo

#pragma once
// BetaMenuScript: the end-of-beta menu's buttons: play again (the first floor), back to the menu,
// and the feedback form, opened in the browser at the address of the game's settings.

#include "engine/core/behaviour.h"

namespace rezo {

class BetaMenuScript : public Behaviour {
public:
    void PlayAgain();
    void GoToMainScreen();
    void Feedback();
};

}  // namespace rezo

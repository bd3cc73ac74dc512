#pragma once
// AccountLogin: the menu's sign-in step, done locally: it plays the first screen's fade and marks
// the run as signed in. The account service's handlers exist and do nothing.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class MenuScript;

class AccountLogin : public Behaviour {
public:
    Ref<MenuScript> menu;

    void OnSignInButtonClicked();
    void OnSignInSucceeded() {}
    void OnSignInFailed() {}

protected:
    void Awake() override;
};

}  // namespace rezo

/*
 * Passes a sign-in press on to the MenuScript found on the same object; the run is marked signed
 * in even when no menu or fade exists.
 */
#include "game/ui/account_login.h"

#include "engine/core/game_object.h"

#include "game/core/singleton.h"
#include "game/ui/menu_script.h"
#include "game/ui/screen_fade.h"

namespace rezo {

void AccountLogin::Awake() { menu = GetComponent<MenuScript>(); }

void AccountLogin::OnSignInButtonClicked() {
    if (MenuScript* m = menu.get()) {
        if (ScreenFade* fade = m->firstScreenFade.get()) fade->SetEnabled(true);
    }
    Singleton::Instance().SetLoggedIn(true);
}

}  // namespace rezo

/*
 * Builds the game-over screen under one full-screen shade, so that switching the shade on or off
 * shows or hides the whole menu. The menu behaviour sits on the canvas above it and stays active
 * while the shade is hidden. It is created first because the buttons bind to its methods, and it
 * gets its references to the shade and the Continue button at the end.
 */
#include "game/templates/ui/game_over_menu_template.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"
#include "game/ui/game_over_menu.h"
#include "game/ui/menu_focus.h"

namespace rezo {

GameOverMenu& BuildGameOverMenu(Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "GameOverMenu", 30);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    auto& menu = canvas.gameObject().AddComponent<GameOverMenu>();

    Image& shade = UiBuilder::CreateImage("GameOverUI", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080},
                                          Color(0.05f, 0.0f, 0.02f, 0.72f));
    RectTransform& ui = *shade.GetComponent<RectTransform>();
    ui.Stretch();
    UiBuilder::CreateText("Title", ui, {0.5f, 0.5f}, {0, 250}, {1200, 140}, "<b>GAME OVER</b>", 110,
                          TextAlignment::Center)
        .raycastTarget = false;
    UiBuilder::CreateText("Reason", ui, {0.5f, 0.5f}, {0, 140}, {1200, 60}, "You fell from the Oni's floor.", 40,
                          TextAlignment::Center)
        .raycastTarget = false;
    Button& again = UiBuilder::CreateButton("ContinueButton", ui, {0.5f, 0.5f}, {0, 0}, {460, 110}, "Continue",
                                            Color(0.85f, 0.55f, 0.15f, 1));
    again.onClick.Add(&menu, &GameOverMenu::ContinueGame);
    Button& toMenu = UiBuilder::CreateButton("MenuButton", ui, {0.5f, 0.5f}, {-250, -160}, {400, 100}, "Menu",
                                             Color(0.25f, 0.3f, 0.45f, 1));
    toMenu.onClick.Add(&menu, &GameOverMenu::LoadMenu);
    Button& restart = UiBuilder::CreateButton("RestartButton", ui, {0.5f, 0.5f}, {250, -160}, {400, 100},
                                              "Restart", Color(0.25f, 0.3f, 0.45f, 1));
    restart.onClick.Add(&menu, &GameOverMenu::ResetGame);
    // Keys and pads: the focus opens on Continue (on Menu once the continue is spent).
    auto& focus = shade.gameObject().AddComponent<MenuFocus>();
    focus.first = &again;
    // No cancel button is set here, so Escape is not to act as one: the player has to choose.
    focus.escapeCancels = false;
    shade.gameObject().SetActive(false);

    menu.gameOverUI = shade.gameObject();
    // The menu holds the Continue button's object by itself, so it can be hidden without touching
    // Menu and Restart.
    menu.adButton = again.gameObject();
    return menu;
}

}  // namespace rezo

/*
 * Builds the banner and its text on a canvas of their own, then gives the behaviour on that canvas
 * the banner to move and the panel to bring back. The panel is hidden here, at once; an empty
 * reference is accepted and hides nothing.
 */
#include "game/templates/ui/title_panel_template.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"

#include "game/ui/title_panel_behavior.h"

namespace rezo {

TitlePanelBehavior& SpawnTitlePanel(Scene& scene, const std::string& text, const Ref<GameObject>& gameplayPanel) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "TitlePanel", 15);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    // At x = -2000 the 1100-wide banner ends at -1450, well outside the left edge of a 1920-wide
    // view at -960.
    Image& banner = UiBuilder::CreateImage("Title", root, {0.5f, 0.5f}, {-2000, 120}, {1100, 170},
                                           Color(0.04f, 0.06f, 0.12f, 0.9f), Sprites::RoundedRect({1100, 170}, 40));
    banner.raycastTarget = false;
    Text& label = UiBuilder::CreateText("TitleText", *banner.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0},
                                        {1060, 150}, "<b>" + text + "</b>", 100, TextAlignment::Center);
    label.color = Color(0.98f, 0.72f, 0.3f, 1);
    label.raycastTarget = false;
    auto& title = canvas.gameObject().AddComponent<TitlePanelBehavior>();
    title.title = banner.GetComponent<RectTransform>();
    title.gameplayPanel = gameplayPanel;
    if (GameObject* panel = gameplayPanel.get()) panel->SetActive(false);
    return title;
}

}  // namespace rezo

/*
 * Builds a button and a text line under it, puts the saving behaviour on the button's own object
 * and hands it both texts before its Save is bound to the click.
 */
#include "game/templates/ui/save_replay_button_template.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/templates/ui/menu_widgets.h"
#include "game/ui/save_replay_button.h"

namespace rezo {

SaveReplayButton& AddSaveReplayButton(RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    Button& button = MenuButton("SaveReplayButton", parent, anchor, position, size, "SAVE REPLAY");
    auto& saver = button.gameObject().AddComponent<SaveReplayButton>();
    saver.label = button.gameObject().GetComponentInChildren<Text>();
    // The line's centre goes half the button's height plus 22 lower than the button's: a height of
    // 80 puts it 62 down.
    Text& status = UiBuilder::CreateText("SaveReplayStatus", parent, anchor, position - Vec2(0, size.y * 0.5f + 22), {1000, 36},
                                         "", 22, TextAlignment::Center);
    status.color = Color(0.7f, 0.75f, 0.85f, 1);
    status.raycastTarget = false;
    saver.status = status;
    button.onClick.Add(&saver, &SaveReplayButton::Save);
    return saver;
}

}  // namespace rezo

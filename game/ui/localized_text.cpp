/*
 * Keeps two wordings beside a text and writes the one for the current language: Localize fills the
 * component and writes at once, and RefreshAll writes again after a switch.
 */
#include "game/ui/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/dialogue/dialog_config.h"

namespace rezo {

void LocalizedText::Refresh() {
    if (Text* t = label.get()) t->SetText(DialogConfig::CurrentLanguage() == Language::english ? english : spanish);
}

void LocalizedText::RefreshAll() {
    for (LocalizedText* l : FindObjectsOfType<LocalizedText>(true)) l->Refresh();
}

LocalizedText& Localize(Text& text, const std::string& english, const std::string& spanish) {
    auto& l = text.gameObject().AddComponent<LocalizedText>();
    l.label = &text;
    l.english = english;
    l.spanish = spanish;
    l.Refresh();
    return l;
}

}  // namespace rezo

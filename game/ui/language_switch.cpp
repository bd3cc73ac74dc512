/*
 * Toggle flips the language, stores the choice and rewrites the words on screen; Start only writes
 * the button's label for the language already set.
 */
#include "game/ui/language_switch.h"

#include "engine/core/log.h"
#include "game/dialogue/dialog_config.h"
#include "game/settings/player_config.h"
#include "game/ui/localized_text.h"

namespace rezo {

void LanguageSwitch::Start() { Show(); }

void LanguageSwitch::Toggle() {
    const Language next = DialogConfig::CurrentLanguage() == Language::english ? Language::español : Language::english;
    // Kept with the player's settings, which set the language.
    PlayerSettings settings = PlayerConfig::Get().settings();
    // Changed on a copy of the whole settings, so the other values are handed back as they were.
    settings.spanish = next == Language::español;
    PlayerConfig::Get().Change(settings);
    // Has to come before the two refreshes below, which read the current language to choose their
    // words.
    DialogConfig::SetLanguageSetting(next);
    Log::Info(std::string("Language: ") + DialogConfig::LanguageName(next));
    // The menu itself changes its words at once.
    LocalizedText::RefreshAll();
    Show();
}

void LanguageSwitch::Show() {
    const Language now = DialogConfig::CurrentLanguage();
    if (Text* t = label.get()) t->SetText(std::string(now == Language::english ? "LANGUAGE: " : "IDIOMA: ") + DialogConfig::LanguageName(now));
}

}  // namespace rezo

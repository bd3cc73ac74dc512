/*
 * Flips the language setting and keeps the label in step, at start and after each press.
 */
#include "game/ui/language_switch.h"

#include "engine/core/log.h"
#include "game/dialogue/dialog_config.h"

namespace rezo {

void LanguageSwitch::Start() { Show(); }

void LanguageSwitch::Toggle() {
    // Any language other than English switches to English, so the button steps between two values.
    const Language next = DialogConfig::CurrentLanguage() == Language::english ? Language::español : Language::english;
    DialogConfig::SetLanguageSetting(next);
    Log::Info(std::string("Language: ") + DialogConfig::LanguageName(next));
    Show();
}

void LanguageSwitch::Show() {
    if (Text* t = label.get()) t->SetText(std::string("LANGUAGE: ") + DialogConfig::LanguageName(DialogConfig::CurrentLanguage()));
}

}  // namespace rezo

/*
 * Keeps one live settings object and a static language setting that exists independently of it.
 * Awake claims the instance and applies the setting; SetLanguageSetting updates both, so a choice
 * made with no configuration present is picked up by the next one to wake.
 */
#include "game/dialogue/dialog_config.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/dialogue/custom_tags.h"

namespace rezo {

Ref<DialogConfig> DialogConfig::instance;
std::optional<Language> DialogConfig::languageSetting;

void DialogConfig::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        Destroy(&gameObject());
        // Returning here keeps the duplicate from subscribing to scene loads.
        return;
    }
    // The setting replaces the template's language before the suffix is derived from it.
    if (languageSetting) language = *languageSetting;
    languageExt = ExtFor(language);
    SceneManager::Get().sceneLoaded.Add(this, &DialogConfig::OnSceneLoaded);
}

void DialogConfig::OnSceneLoaded(Scene&) {
    // The readers' notifications start empty in every scene; its objects subscribe as they start.
    if (instance.get() == this) CustomTags::ClearNotifications();
}

void DialogConfig::SetLanguageSetting(Language value) {
    languageSetting = value;
    if (DialogConfig* config = instance.get()) {
        config->language = value;
        config->languageExt = ExtFor(value);
    }
}

Language DialogConfig::CurrentLanguage() {
    if (DialogConfig* config = instance.get()) return config->language;
    return languageSetting.value_or(Language::english);
}

}  // namespace rezo

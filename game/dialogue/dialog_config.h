#pragma once
// DialogConfig: the scene's dialogue settings: the language of the texts (and the suffix that
// picks their files' fields), the reveal speed every line starts at, the dialogue panel and a
// chat bubble. One per scene, reached through `instance`; a second one removes its own object.
// The language follows the game's language setting, which the main menu switches.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <optional>
#include <string>

namespace rezo {

class ChatBubble;
class Scene;
class GameObject;

enum class Language { español = 0, english = 1 };

class DialogConfig : public Behaviour {
public:
    static Ref<DialogConfig> instance;

    // --- set by the template ---
    Language language = Language::english;
    std::string languageExt;
    float speedText = 10;
    Ref<GameObject> dialogPanel;
    Ref<ChatBubble> bubble1;

    static std::string ExtFor(Language language) { return language == Language::english ? "Engl" : "Esp"; }

    // The game's language setting (none: each scene's own choice); setting it also changes the
    // scene's configuration.
    static std::optional<Language> languageSetting;
    static void SetLanguageSetting(Language value);
    // The language texts are read in now: the scene's, else the setting's, else English.
    static Language CurrentLanguage();
    static std::string CurrentExt() { return ExtFor(CurrentLanguage()); }
    static const char* LanguageName(Language language) { return language == Language::english ? "English" : "Español"; }

protected:
    void Awake() override;

private:
    void OnSceneLoaded(Scene& scene);
};

}  // namespace rezo

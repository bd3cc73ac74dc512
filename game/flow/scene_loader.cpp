#include "game/flow/scene_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include "game/core/scene_names.h"
#include "game/core/singleton.h"
#include "game/dungeon/dungeon_generator.h"

#include <algorithm>

namespace rezo {

Ref<SceneLoader> SceneLoader::loaderInstance;

bool SceneLoader::IsFloorScene(const std::string& sceneName) {
    return sceneName == kRezoFloorSceneName || sceneName == kRezo2FloorSceneName || sceneName == kRezo3FloorSceneName;
}

SceneLoader* SceneLoader::Find() {
    if (SceneLoader* live = loaderInstance.get()) return live;
    return FindObjectOfType<SceneLoader>();
}

void SceneLoader::Awake() {
    canvas = GetComponentInChildren<Canvas>(true);
    DontDestroyOnLoad(gameObject());
    if (SceneLoader* live = loaderInstance.get(); live && live != this) {
        Destroy(&gameObject());
        return;
    }
    loaderInstance = this;
    // The run starts in a floor (a scene named on the command line): it is built behind the
    // canvas too.
    SceneManager& scenes = SceneManager::Get();
    if (scenes.hasActiveScene() && IsFloorScene(scenes.activeScene().name())) ShowLoadingScreen();
}

void SceneLoader::Update() {
    if (loaderInstance.get() != this) return;
    if (Input::GetKeyDown(Key::T)) LoadScene(kTutorialSceneName);
    if (showing()) UpdateProgress();
}

bool SceneLoader::showing() const {
    const Canvas* c = canvas.get();
    return c && c->gameObject().activeSelf();
}

void SceneLoader::ShowLoadingScreen() {
    Singleton::Instance().SetLoadingScreenRunning(true);
    if (Canvas* c = canvas.get()) {
        if (!c->gameObject().activeSelf()) {
            ShowHint();
            progress_ = 0;
            if (Image* fill = progressFill.get()) fill->fillAmount = 0;
        }
        c->gameObject().SetActive(true);
    }
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    if (operation) {
        Log::Warning("SceneLoader: \"" + sceneName + "\" asked for while another scene loads");
        return;
    }
    ShowLoadingScreen();
    StartCoroutine(LoadAsync(sceneName));
}

Routine SceneLoader::LoadAsync(std::string sceneName) {
    loadingScene_ = sceneName;
    operation = SceneManager::Get().LoadSceneAsync(sceneName);
    if (!operation) {
        QuitLoadingScreen();
        co_return;
    }
    while (!operation->isDone()) {
        UpdateProgress();
        co_await Wait::NextFrame();
    }
    operation.reset();
    Log::Info(sceneName + " Loaded");
    if (!IsFloorScene(sceneName)) QuitLoadingScreen();
}

void SceneLoader::QuitLoadingScreen() {
    // The scene being left may finish building while the next one loads: the load in progress
    // keeps its canvas.
    if (operation) return;
    if (Canvas* c = canvas.get()) c->gameObject().SetActive(false);
    Singleton::Instance().SetLoadingScreenRunning(false);
}

void SceneLoader::UpdateProgress() {
    // The background load fills the bar; for a floor it fills the first part, the rooms the
    // generator has placed the rest.
    SceneManager& scenes = SceneManager::Get();
    const bool floor = IsFloorScene(operation ? loadingScene_ : scenes.activeScene().name());
    float p = 1;
    if (operation) {
        p = operation->progress() * (floor ? 0.3f : 1.0f);
    } else if (floor) {
        const DungeonGenerator* generator = FindObjectOfType<DungeonGenerator>();
        p = 0.3f + 0.7f * (generator ? generator->BuildProgress() : 0.0f);
    }
    // A floor built again starts its rooms over, but the bar does not run backwards.
    progress_ = std::clamp(std::max(progress_, p), 0.0f, 1.0f);
    if (Image* fill = progressFill.get()) fill->fillAmount = progress_;
}

void SceneLoader::ShowHint() {
    Text* text = hintText.get();
    if (!text || hints.empty()) return;
    text->SetText(hints[hintIndex_ % hints.size()]);
    ++hintIndex_;
}

}  // namespace rezo

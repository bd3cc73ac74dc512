#pragma once
// SceneLoader: the one loader of the run. It survives every scene change; a loader in a scene
// loaded later finds one already registered and removes itself. It loads a scene in the
// background behind its loading canvas (the game's name, a progress bar and a hint); for the
// dungeon floors the canvas stays up until the floor's generator has built the floor. T loads
// the tutorial from anywhere.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace rezo {

class Canvas;
class Image;
class Text;

class SceneLoader : public Behaviour {
public:
    // The running background load, or null.
    std::shared_ptr<AsyncOperation> operation;
    // The loading canvas: the first canvas on this object or below it, inactive ones included.
    Ref<Canvas> canvas;
    // The one live loader.
    static Ref<SceneLoader> loaderInstance;

    // Set by the template: the canvas's progress bar fill and hint line, and the hints shown.
    Ref<Image> progressFill;
    Ref<Text> hintText;
    std::vector<std::string> hints;

    // Shows the canvas and loads `sceneName` in the background.
    void LoadScene(const std::string& sceneName);
    // Hides the canvas; the run state's LoadingScreenRunning becomes false. Not while a load is
    // in progress (the floor being left finished building meanwhile).
    void QuitLoadingScreen();
    // Shows the canvas without a load (a floor built again in place).
    void ShowLoadingScreen();

    // The scenes whose canvas the floor's generator closes.
    static bool IsFloorScene(const std::string& sceneName);
    // The loader of the run, or null when no scene had one.
    static SceneLoader* Find();

    // How far the current load is, 0..1: the background load, and for a floor the rooms placed.
    float progress() const { return progress_; }
    bool showing() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Routine LoadAsync(std::string sceneName);
    void ShowHint();
    void UpdateProgress();

    std::string loadingScene_;
    float progress_ = 0;
    size_t hintIndex_ = 0;
};

}  // namespace rezo

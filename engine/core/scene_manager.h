#pragma once
// SceneManager: the scenes registered by name and build index, the active scene, the persistent
// scene of DontDestroyOnLoad objects, and loading (at once, or in the background over frames).
// A load takes effect at the end of the frame in which it was asked for (or completes).

#include "engine/core/event.h"
#include "engine/core/scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rezo {

// A background scene load: progress 0..1, done once the new scene is active.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // While false the load holds at 0.9 and the scene is not switched.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool isDone_ = false;
    int framesLoaded_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    struct Registration {
        std::string name;
        int buildIndex;
        Builder builder;
    };

    // How many frames a background load takes before its scene can be switched in.
    static constexpr int kBackgroundLoadFrames = 3;

    // Registers a scene; registering a name again replaces its builder.
    void Register(std::string name, int buildIndex, Builder builder);
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredNames() const;
    const Registration* FindRegistration(const std::string& name) const;
    const Registration* FindRegistration(int buildIndex) const;

    // Asks for a load at the end of this frame. Returns false (and logs) for an unknown scene.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Builds the scene now (outside a frame: at start-up and in tests).
    void LoadSceneImmediately(const std::string& name);

    Scene& activeScene();
    Scene& persistentScene() { return *persistent_; }
    bool hasActiveScene() const { return static_cast<bool>(active_); }

    // Raised after a loaded scene's objects are awake, before their Start.
    Event<Scene&> sceneLoaded;

    // --- called by the runtime ---
    SceneManager();
    ~SceneManager();
    void AdvanceBackgroundLoads();
    void ApplyPendingLoad();
    void UnloadAll();

    // Static conveniences for game code, on the current runtime.
    static SceneManager& Get();
    static Scene& GetActiveScene() { return Get().activeScene(); }

private:
    void Switch(const Registration& reg);

    std::vector<Registration> registrations_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<Registration> pending_;
    struct BackgroundLoad {
        Registration reg;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::vector<BackgroundLoad> background_;
};

}  // namespace rezo

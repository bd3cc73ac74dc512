/*
 * Keeps the registered scene builders and carries out scene changes. LoadScene and LoadSceneAsync
 * only record a copy of the registration; the runtime calls AdvanceBackgroundLoads early in a
 * frame and ApplyPendingLoad at its end, which passes at most one load to Switch. Switch tears the
 * old scene down, runs the builder for the new one and raises sceneLoaded. The persistent scene
 * stays out of this and is emptied only by UnloadAll.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>

namespace rezo {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Runtime::Current().scenes(); }

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    for (Registration& r : registrations_) {
        if (r.name == name) {
            r.buildIndex = buildIndex;
            r.builder = std::move(builder);
            return;
        }
    }
    registrations_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const { return FindRegistration(name) != nullptr; }

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<const Registration*> sorted;
    for (const Registration& r : registrations_) sorted.push_back(&r);
    // The stable sort keeps registration order among scenes that share a build index.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Registration* a, const Registration* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> names;
    for (const Registration* r : sorted) names.push_back(r->name);
    return names;
}

const SceneManager::Registration* SceneManager::FindRegistration(const std::string& name) const {
    for (const Registration& r : registrations_) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

const SceneManager::Registration* SceneManager::FindRegistration(int buildIndex) const {
    for (const Registration& r : registrations_) {
        if (r.buildIndex == buildIndex) return &r;
    }
    return nullptr;
}

bool SceneManager::LoadScene(const std::string& name) {
    const Registration* reg = FindRegistration(name);
    if (!reg) {
        Log::Error("scene \"" + name + "\" is not registered; the current scene stays");
        return false;
    }
    // A single slot: if several loads are requested in one frame, the last one wins. The copy
    // keeps the request independent of later changes to the registrations.
    pending_ = *reg;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const Registration* reg = FindRegistration(buildIndex);
    if (!reg) {
        Log::Error("no scene has build index " + std::to_string(buildIndex) + "; the current scene stays");
        return false;
    }
    pending_ = *reg;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const Registration* reg = FindRegistration(name);
    if (!reg) {
        Log::Error("scene \"" + name + "\" is not registered; the current scene stays");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The caller and the queue share the operation, so progress stays readable after the queue
    // entry is gone.
    background_.push_back({*reg, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const Registration* reg = FindRegistration(buildIndex);
    if (!reg) {
        Log::Error("no scene has build index " + std::to_string(buildIndex) + "; the current scene stays");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    background_.push_back({*reg, op});
    return op;
}

void SceneManager::LoadSceneImmediately(const std::string& name) {
    const Registration* reg = FindRegistration(name);
    assert(reg && "LoadSceneImmediately takes a registered scene");
    if (reg) Switch(*reg);
}

Scene& SceneManager::activeScene() {
    // Creates an empty scene on demand, so callers get a valid reference even before the first
    // load.
    if (!active_) active_ = std::make_unique<Scene>("Untitled", -1);
    return *active_;
}

void SceneManager::AdvanceBackgroundLoads() {
    for (BackgroundLoad& load : background_) {
        AsyncOperation& op = *load.operation;
        if (op.framesLoaded_ < kBackgroundLoadFrames) ++op.framesLoaded_;
        // Over three frames progress reads 0.3, 0.6 and 0.9; the last tenth comes only after the
        // switch. A load requested during Update is first advanced in the next frame.
        op.progress_ = 0.9f * static_cast<float>(op.framesLoaded_) / kBackgroundLoadFrames;
    }
}

void SceneManager::ApplyPendingLoad() {
    // A finished background load switches in, unless a load at once was asked for this frame.
    if (!pending_) {
        for (size_t i = 0; i < background_.size(); ++i) {
            AsyncOperation& op = *background_[i].operation;
            if (op.framesLoaded_ >= kBackgroundLoadFrames && op.allowSceneActivation) {
                // Taken out of the queue before Switch, because the builder or a sceneLoaded
                // listener may request further loads and change background_.
                BackgroundLoad load = std::move(background_[i]);
                background_.erase(background_.begin() + static_cast<long>(i));
                Switch(load.reg);
                // Set after Switch, so sceneLoaded listeners still see the operation as not done.
                load.operation->progress_ = 1;
                load.operation->isDone_ = true;
                return;
            }
        }
        return;
    }
    // The slot is emptied before Switch, so a LoadScene call made while the new scene is built is
    // kept for the next frame's end.
    Registration reg = std::move(*pending_);
    pending_.reset();
    Switch(reg);
}

void SceneManager::Switch(const Registration& reg) {
    Runtime& rt = Runtime::Current();
    if (active_) {
        // The old scene remains active_ while its objects are destroyed, so their callbacks can
        // still reach it.
        rt.UnloadScene(*active_);
        active_.reset();
    }
    active_ = std::make_unique<Scene>(reg.name, reg.buildIndex);
    {
        // The scope closes at the end of this block and wakes the built objects, which is why
        // sceneLoaded is raised outside it.
        ConstructionScope scope;
        reg.builder(*active_);
    }
    sceneLoaded.Invoke(*active_);
}

void SceneManager::UnloadAll() {
    Runtime& rt = Runtime::Current();
    // Waiting loads are dropped first; their operations remain not done for whoever still holds
    // them.
    background_.clear();
    pending_.reset();
    if (active_) {
        rt.UnloadScene(*active_);
        active_.reset();
    }
    // Goes last, so persistent objects outlive those of the active scene. The emptied Scene itself
    // is kept.
    rt.UnloadScene(*persistent_);
}

}  // namespace rezo

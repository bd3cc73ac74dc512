#pragma once
// Runtime: the frame loop and the bookkeeping of every live object. One frame, in order:
//  1. poll input;
//  2. Start for behaviours woken since the last frame;
//  3. as many physics steps as the scaled time holds: FixedUpdate, the world step and its
//     contact callbacks, then routines waiting for the step;
//  4. Update; routines waiting for the next frame or for seconds; invocations; tweens;
//     LateUpdate;
//  5. drawing and presenting; routines waiting for the end of the frame; deferred destruction; a requested
//     scene change.
// Within a pass, behaviours run in creation order.

#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace rezo {

class Behaviour;
class Component;
class GameObject;
class Object;

// A part of the engine that takes part in the frame (physics, tweens, rendering...).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // The first thing of a frame, before any system polls: per-frame state is forgotten here.
    virtual void BeginFrame() {}
    virtual void PollInput() {}
    // One physics step of `dt` seconds: move the world, then send contact callbacks.
    virtual void PhysicsStep(float /*dt*/) {}
    // After Update, routines and invocations: tweens advance here.
    virtual void AfterInvocations() {}
    // Drawing, in the order the systems were added (the window clears first, the 3-D scene,
    // then the interface on top); then Present shows the frame.
    virtual void Draw() {}
    virtual void Present() {}
    // Before any object of the outgoing scene is destroyed by a scene change.
    virtual void SceneUnloading(Scene&) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }

    // Runs one frame that took `unscaledDeltaTime` seconds of real (or simulated) time.
    void Step(float unscaledDeltaTime);
    // Whether Step draws its frame (it does unless told): a window that draws at its own rate
    // turns it off and calls DrawFrame between steps.
    void SetDrawsInStep(bool draws) { drawsInStep_ = draws; }
    // The systems draw and present what the objects show now.
    void DrawFrame();

    // Systems are called in the order they were added.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // The runtime's one system of type T (the physics world, the interface, the tweens...):
    // made and added on first use, owned by the runtime, and deleted after every object is
    // gone, so objects may still reach it while they are torn down.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& service = *owned;
        services_.emplace_back(std::type_index(typeid(T)), std::move(owned));
        AddSystem(&service);
        return service;
    }
    template <class T>
    T* FindService() const {
        for (const auto& [type, service] : services_) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        }
        return nullptr;
    }

    // Objects made while a construction scope is open are woken (Awake, OnEnable) together
    // when the outermost scope closes, so builders can fill designer-set fields first.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    size_t behaviourCount() const;
    // True while the destructor tears the objects down: systems send no more game callbacks.
    bool tearingDown() const { return tearingDown_; }

    // --- bookkeeping, called by objects ---
    void RegisterBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void AddPendingComponent(Component& component);
    void RequestDestroy(Object& target, float delay);
    // Destroys at once, with OnDisable and OnDestroy (the end-of-frame sweep, scene unloads).
    void DestroyNow(GameObject& object);
    void UnloadScene(Scene& scene);

private:
    template <class Call>
    void ForEachSystem(Call call);
    void RunStarts();
    void Sweep();
    void DeleteComponent(Component& component);

    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<FrameSystem*> systems_;  // null where one left during a call
    std::vector<std::pair<std::type_index, std::unique_ptr<FrameSystem>>> services_;
    int callingSystems_ = 0;
    bool drawsInStep_ = true;

    std::vector<Behaviour*> behaviours_;  // creation order; null where one was deleted
    size_t deletedBehaviours_ = 0;
    struct StartEntry {
        Behaviour* behaviour;
        ObjectHandle handle;
    };
    std::vector<StartEntry> startQueue_;
    std::vector<Component*> pending_;
    int constructionDepth_ = 0;
    bool tearingDown_ = false;
    struct DestroyEntry {
        ObjectHandle handle;
        double at;
    };
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<DestroyEntry> delayedDestroys_;
    Runtime* previous_ = nullptr;
    friend class Behaviour;
};

// Opens a construction scope for its lifetime.
class ConstructionScope {
public:
    ConstructionScope() { Runtime::Current().BeginConstruction(); }
    ~ConstructionScope() { Runtime::Current().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace rezo

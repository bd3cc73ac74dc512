/*
 * Runs the game frame by frame and puts off Start and destruction to fixed points of the frame.
 * Step walks the behaviour list for its update passes and calls the systems phase by phase, while
 * RunStarts empties the start queue before each physics step and before Update. A destroy request
 * marks or times its target, and Sweep later runs the callbacks and frees it. Game code may grow
 * or shrink these lists while they are walked, so deleted entries turn null until the list can be
 * compacted.
 */
#include "engine/core/runtime.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cassert>

namespace rezo {
namespace {

Runtime* gRuntime = nullptr;

// The most physics steps one frame may run, so a long stall cannot snowball.
constexpr int kMaxStepsPerFrame = 20;

// Lists an object before its children; DestroyNow relies on this order when it walks the result
// backwards.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// Runtimes nest: the current one is remembered here and put back by the destructor, so they must
// be destroyed in reverse order of creation. The members are built before this body runs, so their
// constructors still find the previous runtime as current.
Runtime::Runtime() : previous_(gRuntime) {
    gRuntime = this;
    Time::Reset();
}

Runtime::~Runtime() {
    tearingDown_ = true;
    // Systems may already be gone; objects are torn down without them.
    systems_.clear();
    // gRuntime still points here, so code run by the unload can reach Current() and its services.
    scenes_.UnloadAll();
    // Services go last, newest first: the objects that used them are gone.
    while (!services_.empty()) services_.pop_back();
    scheduler_.Clear();
    gRuntime = previous_;
}

Runtime& Runtime::Current() {
    assert(gRuntime && "no runtime");
    return *gRuntime;
}

bool Runtime::Exists() { return gRuntime != nullptr; }

// A system added twice keeps its first place and is called once per phase. The list holds plain
// pointers, so a system that is not a service must be removed before it is deleted.
void Runtime::AddSystem(FrameSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Runtime::RemoveSystem(FrameSystem* system) {
    // A system may leave while the systems are being called: its place is emptied now and the
    // list closes up once no call is running.
    for (FrameSystem*& s : systems_) {
        if (s == system) s = nullptr;
    }
    if (callingSystems_ == 0) std::erase(systems_, nullptr);
}

template <class Call>
void Runtime::ForEachSystem(Call call) {
    // Systems added during the calls join from the next phase on.
    ++callingSystems_;
    // A call may add a system and reallocate the vector, so the loop goes by index. The count
    // stays within bounds because RemoveSystem erases nothing while callingSystems_ is above zero.
    const size_t count = systems_.size();
    for (size_t i = 0; i < count; ++i) {
        if (FrameSystem* s = systems_[i]) call(*s);
    }
    // Calls can nest, as when one leads to UnloadScene; the gaps are closed when the outermost
    // ends.
    if (--callingSystems_ == 0) std::erase(systems_, nullptr);
}

size_t Runtime::behaviourCount() const { return behaviours_.size() - deletedBehaviours_; }

void Runtime::RegisterBehaviour(Behaviour& behaviour) {
    // The index lets DeleteComponent empty this slot without a search; Sweep renumbers it when the
    // list is compacted.
    behaviour.runtimeIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
}

void Runtime::QueueStart(Behaviour& behaviour) {
    behaviour.startQueued_ = true;
    // The handle goes along because the behaviour may be deleted before its turn: RunStarts
    // touches the pointer only once the handle resolves.
    startQueue_.push_back({&behaviour, behaviour.handle()});
}

void Runtime::AddPendingComponent(Component& component) {
    component.pendingActivation_ = true;
    pending_.push_back(&component);
}

void Runtime::EndConstruction() {
    assert(constructionDepth_ > 0 && "EndConstruction without BeginConstruction");
    // At depth 2 the first call returns here and the second wakes the whole batch.
    if (--constructionDepth_ > 0) return;
    std::vector<Component*> woken;
    // Swapped out first, so a callback that opens its own scope fills a fresh list, not the one
    // being walked.
    woken.swap(pending_);
    for (Component* c : woken) c->pendingActivation_ = false;
    for (Component* c : woken) {
        // Checked at each turn, since an earlier callback may have destroyed or deactivated this
        // component's object.
        if (!c->destroyRequested() && c->gameObject().activeInHierarchy()) c->HandleActivated();
    }
}

void Runtime::RunStarts() {
    // What a Start call queues lands behind this count and waits for the next RunStarts.
    const size_t count = startQueue_.size();
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a Start that queues another behaviour can reallocate the vector.
        const StartEntry e = startQueue_[i];
        if (!Object::Resolve(e.handle)) continue;
        Behaviour& b = *e.behaviour;
        b.startQueued_ = false;
        if (!b.started_ && b.activeAndEnabled_) {
            b.started_ = true;
            b.Start();
        }
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(count));
}

void Runtime::RequestDestroy(Object& target, float delay) {
    if (delay > 0) {
        // The target is not marked yet. The due time is in scaled seconds, so a time scale of 0
        // holds the wait.
        delayedDestroys_.push_back({target.handle(), Time::timeAsDouble() + delay});
        return;
    }
    // A child of an object already marked returns here too, as it goes with its parent.
    if (target.destroyRequested_) return;
    target.destroyRequested_ = true;
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*go, subtree);
        for (GameObject* o : subtree) o->destroyRequested_ = true;
    } else {
        GameObject::ComponentDestroyRequested();
    }
    destroyQueue_.push_back(target.handle());
}

// Takes a behaviour out of the update list; freeing the component is left to the caller. The slot
// is emptied, not erased, because a pass may be walking the list and later indices must stay
// right.
void Runtime::DeleteComponent(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        behaviours_[b->runtimeIndex_] = nullptr;
        ++deletedBehaviours_;
    }
}

void Runtime::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marked before any callback runs, so an undelayed RequestDestroy on one of them from
    // OnDisable or OnDestroy does nothing.
    for (GameObject* o : subtree) o->destroyRequested_ = true;
    // OnDisable for what was active, then OnDestroy, then the objects go.
    if (object.activeInHierarchy()) object.PropagateActivation(false);
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->HandleDestroyed();
    }
    if (object.transform().parent()) {
        Transform& parent = *object.transform().parent();
        std::erase(parent.children_, &object.transform());
        object.transform().parent_ = nullptr;
    }
    // Children are freed before parents: for A with child B and grandchild C the order is C, B, A.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) DeleteComponent(*c);
        std::unique_ptr<GameObject> owned = o->scene_->Release(*o);
        owned.reset();
    }
}

void Runtime::UnloadScene(Scene& scene) {
    ForEachSystem([&](FrameSystem& s) { s.SceneUnloading(scene); });
    // Roots in order; each takes its children with it.
    while (!scene.rootObjects().empty()) DestroyNow(*scene.rootObjects().front());
    while (!scene.objects().empty()) DestroyNow(*scene.objects().front());
}

void Runtime::Sweep() {
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < delayedDestroys_.size();) {
        // The margin absorbs rounding: an entry due at 2.0 is taken when the clock reads
        // 1.9999995.
        if (now + 1e-6 >= delayedDestroys_[i].at) {
            if (Object* o = Object::Resolve(delayedDestroys_[i].handle)) RequestDestroy(*o, 0);
            // The next entry moves into slot i, so i advances only past entries that are kept.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more: the queue is drained until empty.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = Object::Resolve(destroyQueue_[i]);
        // Already gone, for instance a component whose object was destroyed earlier in this queue.
        if (!target) continue;
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            DestroyNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            GameObject& owner = c->gameObject();
            if (c->componentActive_ || dynamic_cast<Behaviour*>(c)) c->HandleDeactivated();
            c->HandleDestroyed();
            DeleteComponent(*c);
            // This frees the component, so its slot in behaviours_ must be emptied before and c
            // not used after.
            std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
            GameObject::ComponentsChanged();
        }
    }
    destroyQueue_.clear();
    // Compacts once a quarter of the slots are empty: of 100, 24 gaps are left and 25 are closed.
    // No behaviour pass is running here, so indices may change.
    if (deletedBehaviours_ > 0 && deletedBehaviours_ * 4 >= behaviours_.size()) {
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->runtimeIndex_ = i;
        deletedBehaviours_ = 0;
    }
}

void Runtime::DrawFrame() {
    ForEachSystem([](FrameSystem& s) { s.Draw(); });
    ForEachSystem([](FrameSystem& s) { s.Present(); });
}

void Runtime::Step(float unscaledDeltaTime) {
    Time::State& t = Time::state();
    // 1. The clock, then input.
    const float unscaled = std::max(unscaledDeltaTime, 0.0f);
    // The cap comes before the scale: a 2-second stall at time scale 0.5 moves the game clock
    // about 0.167 s, while unscaledTime gains the full 2 s.
    const float scaled = std::min(unscaled, Time::kMaximumDeltaTime) * t.timeScale;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    t.frameDeltaTime = scaled;
    t.deltaTime = scaled;
    t.time += scaled;
    t.frameTime = t.time;
    ForEachSystem([](FrameSystem& s) { s.BeginFrame(); });
    ForEachSystem([](FrameSystem& s) { s.PollInput(); });
    scenes_.AdvanceBackgroundLoads();

    // 2. Start for what woke since the last frame.
    RunStarts();

    // 3. Physics steps.
    t.fixedAccumulator += scaled;
    int steps = 0;
    // The remainder carries over: 0.05 s with a step of 0.02 runs two steps and leaves 0.01 for
    // the next frame. The margin keeps rounding from delaying a step that is due.
    while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime && steps < kMaxStepsPerFrame) {
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        RunStarts();
        // Behaviours created during the pass wait for the next one. The checks below are made at
        // each turn because an earlier call may have disabled or deleted a later behaviour.
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->activeAndEnabled_ && b->started_) b->FixedUpdate();
        }
        ForEachSystem([&](FrameSystem& s) { s.PhysicsStep(t.fixedDeltaTime); });
        scheduler_.ResumeFixedStep();
        t.fixedTime += t.fixedDeltaTime;
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = false;
        t.deltaTime = t.frameDeltaTime;
        ++steps;
    }
    // Drops the backlog at the limit: with a step of 0.01 and 0.333 s to cover, 20 steps use 0.2
    // and the remaining 0.133 is cut to 0.01.
    if (steps == kMaxStepsPerFrame) t.fixedAccumulator = std::min(t.fixedAccumulator, double(t.fixedDeltaTime));

    // 4. Update, routines, invocations, tweens, LateUpdate.
    RunStarts();
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->activeAndEnabled_ && b->started_) b->Update();
        }
    }
    scheduler_.ResumeFrame();
    scheduler_.RunInvocations();
    ForEachSystem([](FrameSystem& s) { s.AfterInvocations(); });
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->activeAndEnabled_ && b->started_) b->LateUpdate();
        }
    }

    // 5. Drawing, end-of-frame routines, destruction, scene change.
    if (drawsInStep_) DrawFrame();
    scheduler_.ResumeEndOfFrame();
    Sweep();
    scenes_.ApplyPendingLoad();
    // A routine that failed during the frame (or the scene load) stops the game here.
    if (std::exception_ptr failure = Routine::TakeFailure()) std::rethrow_exception(failure);
}

}  // namespace rezo

/*
 * Builds game objects, attaches components, passes activation down the transform tree and looks
 * objects up across the active and persistent scenes. An object's own switch, activeSelf_, is kept
 * apart from activeInHierarchy_, which also needs an active parent; SetActive and OnParentChanged
 * recompute the second and hand a difference to PropagateActivation. Component callbacks run
 * inside these calls and may change the same object, so state is written before they run and
 * checked again afterwards.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <algorithm>

namespace rezo {
namespace {
// These counters start at 1 and only go up, so a reader whose remembered value is still 0 sees a
// change on its first comparison.
uint64_t gComponentsVersion = 1;
uint64_t gComponentDestroyRequests = 1;
uint64_t gLayerChanges = 1;
}  // namespace

uint64_t GameObject::componentsVersion() { return gComponentsVersion; }
uint64_t GameObject::componentDestroyRequests() { return gComponentDestroyRequests; }
uint64_t GameObject::layerChanges() { return gLayerChanges; }
void GameObject::ComponentsChanged() { ++gComponentsVersion; }
// Raises both counters, so a reader that watches componentsVersion alone notices destroy requests
// as well as additions.
void GameObject::ComponentDestroyRequested() {
    ++gComponentDestroyRequests;
    ++gComponentsVersion;
}

// The transform bypasses Attach: it is the first component from the start, with no activation call
// and no version change. components_ owns it; transform_ is a plain pointer into that list.
GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return Create(std::move(name), Runtime::Current().scenes().activeScene());
}

GameObject& GameObject::Create(std::string name, Scene& scene) { return scene.CreateGameObject(std::move(name)); }

GameObject& GameObject::CreateChild(std::string name, Transform& parent) {
    // Made in the parent's scene, not the active one, so a child of a persistent object starts out
    // in the persistent scene.
    GameObject& o = Create(std::move(name), parent.gameObject().scene());
    o.transform().SetParent(&parent, false);
    return o;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    // Where asserts are compiled out, 40 becomes 31 and -1 becomes 0. Clamping precedes the
    // comparison, so 40 on an object already at 31 counts as no change.
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    ++gLayerChanges;
    // By index: a hook may add components to the object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroyRequested()) c.OnLayerChanged();
    }
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    c.gameObject_ = this;
    components_.push_back(std::move(owned));
    ComponentsChanged();
    Runtime& rt = Runtime::Current();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) rt.RegisterBehaviour(*b);
    // During construction the wake-up is queued, even on an active object. Otherwise it comes
    // last, so the callbacks find the owner, the list entry and the registration in place.
    if (rt.constructing()) {
        rt.AddPendingComponent(c);
    } else if (activeInHierarchy_) {
        c.HandleActivated();
    }
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf_) return;
    activeSelf_ = value;
    const GameObject* parent = parentObject();
    // Switching on a child of an inactive parent only stores the flag; the child wakes when the
    // parent's own PropagateActivation reaches it.
    const bool nowActive = value && (!parent || parent->activeInHierarchy_);
    if (nowActive != activeInHierarchy_) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool active) {
    // Set before the walk, so that callbacks see the new state and a nested opposite change makes
    // this outer walk stop.
    activeInHierarchy_ = active;
    // Components are woken or put to sleep one by one; any callback may change the state of
    // this object, so each step checks that the change still holds.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != active) return;
        Component& c = *components_[i];
        if (c.pendingActivation_ || c.destroyRequested()) continue;
        if (active) {
            c.HandleActivated();
        } else {
            c.HandleDeactivated();
        }
    }
    if (activeInHierarchy_ != active) return;
    // A copy, because callbacks may reparent children during the loop; the parent check below then
    // skips those that have left.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        GameObject& o = child->gameObject();
        if (child->parent() != transform_ || !o.activeSelf_) continue;
        if (o.activeInHierarchy_ != active) o.PropagateActivation(active);
        if (activeInHierarchy_ != active) return;
    }
}

void GameObject::OnParentChanged() {
    GameObject* parent = parentObject();
    if (parent) {
        // Comes before Adopt, while scene_ still names the scene whose root list may hold this
        // object.
        scene_->RemoveRoot(*this);
        if (&parent->scene() != scene_) parent->scene().Adopt(*this);
    } else {
        scene_->AddRoot(*this);
    }
    const bool nowActive = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (nowActive != activeInHierarchy_) PropagateActivation(nowActive);
}

int GameObject::RootIndex() const {
    const auto& roots = scene_->rootObjects();
    // An object that is not a root gets the number of roots, not -1: with three roots the answer
    // is 3.
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    SceneManager& sm = Runtime::Current().scenes();
    static const std::vector<std::unique_ptr<GameObject>> kNone;
    const auto& first = sm.hasActiveScene() ? sm.activeScene().objects() : kNone;
    const auto& second = sm.persistentScene().objects();
    std::vector<GameObject*> out;
    out.reserve(first.size() + second.size());
    const auto take = [&](const std::unique_ptr<GameObject>& o) {
        if (includeInactive || o->activeInHierarchy_) out.push_back(o.get());
    };
    // Each scene keeps its objects in creation order (see Scene::Adopt): the two lists merge.
    size_t i = 0, j = 0;
    while (i < first.size() && j < second.size()) {
        // With creation orders 1, 4 in one scene and 2, 3 in the other, the result runs 1, 2, 3,
        // 4. Inactive objects are stepped over inside take, so both positions still advance.
        if (second[j]->creationOrder() < first[i]->creationOrder()) {
            take(second[j++]);
        } else {
            take(first[i++]);
        }
    }
    for (; i < first.size(); ++i) take(first[i]);
    for (; j < second.size(); ++j) take(second[j]);
    return out;
}

namespace {

// The first active object, in creation order, that `matches`: the earlier of the first in each
// scene's list (each in creation order).
template <class F>
GameObject* FirstActive(F&& matches) {
    SceneManager& sm = Runtime::Current().scenes();
    GameObject* best = nullptr;
    const auto scan = [&](const Scene& scene) {
        for (const auto& o : scene.objects()) {
            if (!o->activeInHierarchy() || !matches(*o)) continue;
            if (!best || o->creationOrder() < best->creationOrder()) best = o.get();
            // Later matches in this scene are newer, so its scan can end here. A match of order 7
            // in the active scene still loses to one of order 3 in the persistent scene.
            return;
        }
    };
    if (sm.hasActiveScene()) scan(sm.activeScene());
    scan(sm.persistentScene());
    return best;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FirstActive([&](const GameObject& o) { return o.name_ == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FirstActive([&](const GameObject& o) { return o.tag_ == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : AllObjects(false)) {
        if (o->tag_ == tag) out.push_back(o);
    }
    return out;
}

void Destroy(GameObject* object, float delay) {
    if (object) Runtime::Current().RequestDestroy(*object, delay);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    assert(dynamic_cast<Transform*>(component) == nullptr && "a transform goes with its object");
    // Keeps the refusal where asserts are compiled out: transform_ would otherwise point at a
    // deleted component.
    if (dynamic_cast<Transform*>(component)) return;
    Runtime::Current().RequestDestroy(*component, delay);
}

void DontDestroyOnLoad(GameObject& object) {
    // The request is widened to the root, so calling this on a nested child hands over the top of
    // its tree.
    GameObject& root = object.transform().root().gameObject();
    Scene& persistent = Runtime::Current().scenes().persistentScene();
    if (&root.scene() != &persistent) persistent.Adopt(root);
}

}  // namespace rezo

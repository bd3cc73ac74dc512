#pragma once
// GameObject: a named, tagged, layered object of a scene, with a transform and components.
// Owned by its scene. Code outside the frame keeps Ref<GameObject>, never raw pointers.

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rezo {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new, active object at the origin of the active scene (or of `scene`).
    static GameObject& Create(std::string name = "GameObject");
    static GameObject& Create(std::string name, Scene& scene);
    // A new object under `parent`, at the parent's pose.
    static GameObject& CreateChild(std::string name, Transform& parent);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Tells the object's components (OnLayerChanged) when the layer is a new one.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating an active object, or deactivating an inactive one, does nothing.
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = ComponentCast<T>(c.get())) {
                if (!c->destroyRequested()) return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // On this object or its children, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // On this object or its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parentObject()) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* o = this; o; o = o->parentObject()) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            o->AppendComponents(out);
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- finding, over the active scene and the persistent one ---
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static std::vector<GameObject*> AllObjects(bool includeInactive);
    // Grows every time a component is added to or removed from any object, or asked to go
    // (GetComponent passes over it from then on).
    static uint64_t componentsVersion();
    // Grows every time a single component (not a whole object) is asked to go.
    static uint64_t componentDestroyRequests();
    // Grows every time any object takes a new layer.
    static uint64_t layerChanges();

    // Called by Transform::SetParent.
    void OnParentChanged();
    int RootIndex() const;
    GameObject* parentObject() const {
        return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
    }

private:
    friend class Scene;
    friend class Runtime;
    GameObject(std::string name, Scene& scene);

    void Attach(std::unique_ptr<Component> component);
    static void ComponentsChanged();
    static void ComponentDestroyRequested();
    void PropagateActivation(bool active);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* found = ComponentCast<T>(c.get()); found && !c->destroyRequested()) out.push_back(found);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// --- component helpers that need the full GameObject ---
inline Transform& Component::transform() const { return gameObject_->transform(); }
inline const std::string& Component::name() const { return gameObject_->name(); }
inline const std::string& Component::tag() const { return gameObject_->tag(); }
inline bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

// Destroys an object (with its children) or a component at the end of the frame, or once
// `delay` seconds of scaled time have passed.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Moves a root object (and its children) to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

// The first active component of type T in creation order, over the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* o : GameObject::AllObjects(includeInactive)) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* o : GameObject::AllObjects(includeInactive)) {
        for (const auto& c : o->components()) {
            if (auto* found = ComponentCast<T>(c.get()); found && !c->destroyRequested()) out.push_back(found);
        }
    }
    return out;
}

}  // namespace rezo

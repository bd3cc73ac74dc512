#pragma once
// Component: a part attached to a game object (transform, renderer, collider, behaviour...).

#include "engine/core/object.h"

#include <string>

namespace rezo {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

    // Engine-side hooks for components that are not behaviours (colliders, renderers...): called
    // when the component starts and stops taking part in the world: its object becomes active
    // in the hierarchy (and, for behaviours, it is enabled), or the reverse, and just before the
    // component is deleted.
    virtual void OnComponentActivated() {}
    virtual void OnComponentDeactivated() {}
    virtual void OnComponentDestroyed() {}
    // Called on each component of an object whose layer has just changed, so that whatever
    // filters by layer (the physics world's collision matrix) sees the new one at once.
    virtual void OnLayerChanged() {}
    // Called on each component of an object whose transform asked to be watched
    // (Transform::WatchPose) when its world pose changes, its own or a parent's.
    virtual void OnPoseChanged() {}

    // Called by the object on activation changes; behaviours override these with the lifecycle.
    virtual void HandleActivated();
    virtual void HandleDeactivated();
    virtual void HandleDestroyed();

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    bool componentActive_ = false;
    bool pendingActivation_ = false;  // made during a construction scope, not yet woken
};

}  // namespace rezo

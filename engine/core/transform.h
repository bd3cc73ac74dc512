#pragma once
// Transform: an object's pose (local position, rotation, scale) within its parent, and the
// ordered list of its children. World values are derived from the parent chain and cached.

#include "engine/core/component.h"
#include "engine/math/types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rezo {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    // --- local pose ---
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    // Any of the three at once (null leaves one as it is), with one pass over the subtree.
    void SetLocalPose(const Vec3* position, const Quat* rotation, const Vec3* scale);
    // Puts back a local position and rotation read from this transform, bit for bit (the
    // rotation is not normalised again): for code that moves an object only for a moment.
    void PutBackLocalPose(const Vec3& position, const Quat& rotation);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    // --- world pose ---
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    void SetForward(const Vec3& direction);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    // --- moving ---
    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Dir3::up);
    void LookAt(const Transform& target, const Vec3& worldUp = Dir3::up) { LookAt(target.position(), worldUp); }

    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 TransformVector(const Vec3& v) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 InverseTransformVector(const Vec3& v) const;

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    Transform& root();
    // Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
    // A parent in another scene takes the object into that scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Grows every time this pose or a parent's changes: lets physics and rendering skip work.
    uint64_t worldVersion() const;
    // From now on every change of the world pose calls OnPoseChanged on the object's
    // components, so what folded the pose in (a static batch) learns of it without polling.
    void WatchPose() { poseWatched_ = true; }
    // Grows every time any object anywhere with children or components besides its transform
    // changes parent: lets physics and the interface tell when what lies above a collider or a
    // canvas may have changed.
    static uint64_t hierarchyVersion();
    // Grows with every change of any transform's world pose (the latest worldVersion given out).
    static uint64_t poseVersion();

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void UpdateWorld() const;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Mat4 localToWorld_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    bool poseWatched_ = false;
    uint64_t version_ = 1;
};

}  // namespace rezo

/*
 * Stores each object's local pose and works out its world matrix and rotation on demand. A change
 * of pose or parent goes through MarkDirty, which flags the whole subtree; the next world read
 * calls UpdateWorld, which brings the parents up to date first and caches the result. World-space
 * setters convert their argument into the parent's space and store it as a local value. Two
 * counters shared by all transforms only grow, so a remembered value that differs tells that
 * something changed.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/math/vector_math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>

namespace rezo {
namespace {
uint64_t gPoseVersion = 1;
uint64_t gHierarchyVersion = 1;
}  // namespace

uint64_t Transform::hierarchyVersion() { return gHierarchyVersion; }
uint64_t Transform::poseVersion() { return gPoseVersion; }

void Transform::MarkDirty() {
    // Children inherit the change; a subtree already dirty has dirty children too.
    dirty_ = true;
    // Each transform marked takes a new number from the shared counter: moving a parent with two
    // leaf children raises it by three.
    version_ = ++gPoseVersion;
    if (poseWatched_ && gameObject_) {
        for (const auto& c : gameObject().components()) c->OnPoseChanged();
    }
    // The walk does not stop at children already dirty, since their versions must rise and their
    // watching components be told again.
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    const Mat4 local = TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Asking the parent for its matrix updates it first, so a dirty chain is resolved from the
        // root down.
        localToWorld_ = parent_->localToWorldMatrix() * local;
        // Kept apart from the matrix, whose axes also carry scale. Normalising keeps rounding
        // errors from building up along a deep chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

uint64_t Transform::worldVersion() const { return version_; }

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPose(const Vec3* position, const Quat* rotation, const Vec3* scale) {
    // With nothing to set, no version rises and no component is told.
    if (!position && !rotation && !scale) return;
    if (position) localPosition_ = *position;
    if (rotation) localRotation_ = glm::normalize(*rotation);
    if (scale) localScale_ = *scale;
    MarkDirty();
}
// Stores the rotation exactly as given, without normalising, so a pose read earlier returns bit
// for bit. The caller must pass a unit quaternion.
void Transform::PutBackLocalPose(const Vec3& position, const Quat& rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    MarkDirty();
}
Vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}
// Inverted anew on each call, so a caller with many points should keep the result. A zero scale
// here or in a parent leaves a matrix that has no inverse.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent times local, so local is the parent's inverse times world: under a
    // parent turned 90 degrees about Y, asking for that same rotation stores the identity.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // As SetPosition then SetRotation (neither reads what the other writes), with one pass over
    // the subtree instead of two.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

Vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }

// Multiplies the scales axis by axis and ignores rotation: 2 under a parent of 3 gives 6, but the
// result is only approximate when a turned child sits under an uneven scale.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

Vec3 Transform::forward() const { return rotation() * Dir3::forward; }
Vec3 Transform::right() const { return rotation() * Dir3::right; }
Vec3 Transform::up() const { return rotation() * Dir3::up; }
void Transform::SetForward(const Vec3& direction) { SetRotation(LookRotation(direction)); }

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    // The offset is turned but not scaled, so a Self move of 1 covers one world unit even under a
    // scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    const Quat turn = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
    } else {
        SetRotation(AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    // Turns the arm from the point to the object, keeping its length; the next line turns the
    // object by the same amount, so it keeps the same side towards the point.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

// The fourth component decides whether translation applies: 1 for points, 0 for vectors.
// Directions use the rotation alone and keep their length.
Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::InverseTransformVector(const Vec3& v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0)); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Meeting this transform on the way up means the new link would close a loop, and MarkDirty
    // would then recurse without end. Where asserts are compiled out, the request is ignored.
    for (Transform* p = newParent; p; p = p->parent_) {
        assert(p != this && "an object cannot become its own descendant");
        if (p == this) return;
    }
    // Read before the links change; afterwards the same calls would answer for the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // A bare leaf (a fresh object being put in place) changes no one's ancestors that matter.
    if (!children_.empty() || gameObject().components().size() > 1) ++gHierarchyVersion;
    if (worldPositionStays) {
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 3 becomes a local 2; a parent scale of 0
        // cannot be divided by and gives 0.
        for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot);
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    // Needed even when the local pose is kept, because the world pose now follows another parent.
    MarkDirty();
    gameObject().OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount() && "child index out of range");
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Goes down one name at a time: "Arm/Hand" takes the first child called "Arm", then looks for
// "Hand" among its children, without trying a second "Arm" if that fails. An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().RootIndex();
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removed first, so the index counts the remaining siblings: in A, B, C, moving A to 1 gives
    // B, A, C.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// SetParent takes each child off the list, which ends the loop; going from the back leaves the
// others in place. The children become roots and keep their world position and rotation.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace rezo

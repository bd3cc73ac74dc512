#pragma once
// PhysicsWorld: the Bullet world of one runtime, as a frame system. It is made on first use (the
// first collider or body, or a query) and goes with its runtime. Each PhysicsStep(dt) brings
// moved transforms into Bullet, steps Bullet by exactly dt (no substeps of its own), writes the
// bodies' poses back to their transforms, then sends the contact callbacks: enter and stay in
// the order of the pairs (by the creation order of their colliders), then exits. Callbacks reach
// the behaviours of the collider's object and of its body's object, disabled behaviours
// included; they run outside Bullet, so they may create, move, deactivate or destroy anything.
// Pairs follow the layer matrix collider by collider (a body made of several colliders touches
// with each one's own layer); a layer change rebinds the object's colliders before the next step.
// F3 toggles the debug drawing of colliders (and of the navigation mesh).

#include "engine/core/runtime.h"
#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/raycast_hit.h"

#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace rezo {

class Collider;
class CharacterController;
class Rigidbody;

class PhysicsWorld final : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current runtime's world, made now if there is none.
    static PhysicsWorld& Get();
    // The current runtime's world, or null.
    static PhysicsWorld* Find();

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& value);
    const PhysicsLayers& layers() const { return layers_; }
    void IgnoreLayerCollision(int a, int b, bool ignore);

    // --- the frame ---
    void PollInput() override;
    void PhysicsStep(float dt) override;
    void AfterInvocations() override;
    void SceneUnloading(Scene& scene) override;

    // --- queries (see Physics) ---
    void SyncTransforms();
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                       bool nearestOnly);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask, bool firstOnly);
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                      LayerMask mask, bool firstOnly);

    // --- called by colliders, bodies and controllers ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool destroying);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Something that decides pairs or shapes changed (trigger flag, kinematic flag, size...).
    void MarkColliderDirty(Collider& collider);
    void MarkBodyDirty(Rigidbody& body);
    // The collider's transform (or an ancestor's) changed since the last sync.
    void NoteMoved(Collider& collider);
    // A body was sent somewhere by MovePosition or MoveRotation.
    void NoteBodyMove();
    // The body's transform (or an ancestor's) changed since the last sync.
    void NoteBodyMoved(Rigidbody& body);
    btDiscreteDynamicsWorld& bullet();
    // Moves a controller, see CharacterController::Move.
    uint32_t MoveController(CharacterController& controller, const Vec3& motion);

    // The static colliders on `mask` layers of a scene as triangles (for the navigation bake):
    // three vertices per triangle, wound so that upward faces point up.
    std::vector<Vec3> StaticTriangles(const Scene& scene, LayerMask mask);

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

    struct Impl;

private:
    // Gives a collider its shape, and an object of its own or a place in its body's shape.
    void Rebind(Collider& collider);
    // Builds (or rebuilds) a body's Bullet body from its settings and colliders.
    void RebuildBody(Rigidbody& body);
    // Brings the bodies moved by their transforms (or sent by MovePosition) into Bullet.
    void SyncBodies();
    // The world's list of colliders by layer.
    void IndexLayer(Collider& collider);
    void UnindexLayer(Collider& collider);
    // The colliders in the world on the mask's layers, when there are at most kFewColliders of
    // them; -1 when there are more.
    static constexpr int kFewColliders = 16;
    int FewOnLayers(LayerMask mask, Collider* (&out)[kFewColliders]);

    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0, -9.81f, 0};
    PhysicsLayers layers_;
    std::vector<Collider*> colliders_;  // in the world, any order
    std::vector<Rigidbody*> bodies_;
};

}  // namespace rezo

#include "engine/physics/physics_world.h"

#include "engine/core/behaviour.h"
#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_pair_dispatcher.h"
#include "engine/core/debug_lines.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

namespace rezo {
namespace {

// Manifold points nearer than this count as touching.
constexpr float kTouchDistance = 0.005f;

// What a Bullet object stands for (its user index).
enum ObjectKind { kColliderObject = 1, kBodyObject = 2 };
// Pair-deciding traits of a Bullet object (its user index 3).
enum Trait : int { kTrigger = 1, kMoving = 2, kDynamic = 4, kController = 8 };
// A Bullet object's user index 2 holds the layers it stands for, one bit each: its collider's
// layer, or the layers of all the colliders a body's shape is made of. Each collider's shape
// keeps its own layer in its user index (-1 for shapes that are no collider's).

bool IsTriggerObject(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject && (o->getUserIndex3() & kTrigger) != 0;
}

// Whether any layer of `a` touches any layer of `b` in the matrix.
bool LayersTouch(const PhysicsLayers& layers, uint32_t a, uint32_t b) {
    // Visits the set bits of a from lowest to highest, since rest & (rest - 1) clears the lowest
    // one: a = 0b1010 tests row 1, then row 3. An empty mask gives false, so a body without
    // colliders touches nothing.
    for (uint32_t rest = a; rest != 0; rest &= rest - 1) {
        if (layers.collides[static_cast<size_t>(std::countr_zero(rest))] & b) return true;
    }
    return false;
}

// The matrix of the world whose step is running: Bullet asks about the children of a body made
// of several colliders through a plain function, with no world to hand.
const PhysicsLayers* gSteppingLayers = nullptr;

// Bullet's question for one child of a compound shape against a shape of the other side (or a
// child against a child): colliders on layers that ignore each other never touch, even when
// other colliders of the same bodies do.
bool ChildShapesTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const int la = a->getUserIndex(), lb = b->getUserIndex();
    // Outside a step there is no matrix to ask, so children pass here; the controller's contact
    // test then relies on ControllerFilter to sort them by layer.
    if (!gSteppingLayers || la < 0 || lb < 0) return true;
    return gSteppingLayers->Collide(la, lb);
}

// Publishes a matrix in gSteppingLayers for the length of a scope and puts the previous pointer
// back on exit, also when an exception leaves the scope. Just the address is kept, so the matrix
// must outlive the guard. Copying is barred because a copy's destructor would restore the pointer
// a second time.
struct SteppingLayers {
    explicit SteppingLayers(const PhysicsLayers& layers) : previous(gSteppingLayers) {
        gSteppingLayers = &layers;
    }
    ~SteppingLayers() { gSteppingLayers = previous; }
    SteppingLayers(const SteppingLayers&) = delete;
    SteppingLayers& operator=(const SteppingLayers&) = delete;
    const PhysicsLayers* previous;
};

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// btQuaternion takes x, y, z, w, while the Quat constructor below takes w first; mixing up the two
// orders gives a wrong rotation without a compile error.
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Walks from the collider's own object up through its parents, so the nearest body wins. A body
// that is not in the world is passed over, which lets the collider fall through to a body further
// up. Null means the collider belongs to no body.
Rigidbody* OwnerBody(const Collider& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->parentObject()) {
        if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->inWorld()) return rb;
    }
    return nullptr;
}

bool IsController(const Collider& c) { return ComponentCast<CharacterController>(const_cast<Collider*>(&c)) != nullptr; }

// A behaviour-sending helper: every behaviour of an object, by handle, so that callbacks may
// add or remove components while we walk them.
template <class F>
void SendToObject(GameObject& object, F&& send) {
    if (!object.activeInHierarchy()) return;
    // Objects have a handful of behaviours: their handles fit on the stack, more go to the heap.
    constexpr size_t kInline = 16;
    Ref<Behaviour> inlineTargets[kInline];
    std::vector<Ref<Behaviour>> more;
    size_t count = 0;
    for (const auto& c : object.components()) {
        auto* b = ComponentCast<Behaviour>(c.get());
        if (!b || !b->awoken()) continue;
        if (count < kInline) {
            inlineTargets[count] = Ref<Behaviour>(b);
        } else {
            more.emplace_back(b);
        }
        ++count;
    }
    for (size_t i = 0; i < count; ++i) {
        const Ref<Behaviour>& b = i < kInline ? inlineTargets[i] : more[i - kInline];
        if (!b || !object.activeInHierarchy()) continue;
        send(*b);
    }
}

}  // namespace

struct PhysicsInternals {
    static Collider* ColliderAt(const Rigidbody& body, int index) {
        // A body with one collider uses that collider's shape directly, so Bullet's index is no
        // child number and is ignored. With several colliders the index is the child's place in
        // the compound, which RebuildBody fills in the order of colliders_. An index out of range,
        // or a body with no colliders, gives null.
        if (body.colliders_.size() == 1) return body.colliders_[0];
        if (index >= 0 && static_cast<size_t>(index) < body.colliders_.size()) {
            return body.colliders_[static_cast<size_t>(index)];
        }
        return nullptr;
    }

// The colliders a Bullet object stands for, with their shapes' world poses.
template <class F>
static void ForEachCollider(const btCollisionObject* o, F&& f) {
    if (o->getUserIndex() == kColliderObject) {
        auto* c = static_cast<Collider*>(o->getUserPointer());
        f(*c, o->getWorldTransform());
    } else if (o->getUserIndex() == kBodyObject) {
        auto* body = static_cast<Rigidbody*>(o->getUserPointer());
        const btTransform& pose = o->getWorldTransform();
        // With one collider the Bullet body is centred on that collider, so its pose is already
        // the shape's pose and adding the offset would count it twice. In a compound the body's
        // pose is the object's, and the offset leads from there to the child.
        if (body->colliders_.size() == 1) {
            f(*body->colliders_[0], pose);
            return;
        }
        for (Collider* c : body->colliders_) {
            f(*c, pose * Pose(c->bodyOffsetPosition_, c->bodyOffsetRotation_));
        }
    }
}
};

// ----------------------------------------------------------------------------------------------
// Bullet's side: world, pair filter and the record of touching pairs.

namespace {

// Decides which pairs of Bullet objects get into the pair cache, in place of Bullet's own group
// and mask test. It judges whole objects: a body whose colliders are on several layers passes if
// one of them fits, and ChildShapesTouch then sorts out the children during the step.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsLayers* layers = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Query shapes made on the fly have no kind: they see everything.
        if (a->getUserIndex() == 0 || b->getUserIndex() == 0) return true;
        const auto la = static_cast<uint32_t>(a->getUserIndex2());
        const auto lb = static_cast<uint32_t>(b->getUserIndex2());
        if (!LayersTouch(*layers, la, lb)) return false;
        const int ta = a->getUserIndex3(), tb = b->getUserIndex3();
        // A trigger that follows a body never reports that body.
        if (BodyOf(a) && BodyOf(a) == BodyOf(b)) return false;
        // A trigger pair needs a moving side and another pair needs a dynamic one. A still trigger
        // (1) against a kinematic body (2) gives 3, which has kMoving, so it passes; a kinematic
        // body (2) against a static collider (0) has no kDynamic bit and is dropped.
        if ((ta | tb) & kTrigger) return ((ta | tb) & kMoving) != 0;
        if ((ta | tb) & kDynamic) return true;
        return false;
    }

    // Gives an identity to compare, not an object to use. A collider that follows no body yields
    // null, so the caller tests for null first; otherwise two such colliders would count as parts
    // of the same body.
    static const void* BodyOf(const btCollisionObject* o) {
        if (o->getUserIndex() == kBodyObject) return o->getUserPointer();
        const auto* c = static_cast<const Collider*>(o->getUserPointer());
        return c ? c->attachedRigidbody() : nullptr;
    }
};

// One touching point, seen from a (the collider made first).
struct FlatContact {
    Collider* a;
    Collider* b;
    uint64_t ka, kb;
    Vec3 point, normal;
    float separation;
    float impulse;
};

// The points of one pair are the half-open range [first, last) of the flat list, which works
// because sorting puts a pair's points side by side. The raw pointers serve only until callbacks
// start; the step copies them into handles before that.
struct TouchingPair {
    Collider* a;  // the one made first
    Collider* b;
    bool trigger;
    size_t first, last;  // its points in the flat list
    Vec3 impulse;        // on a
};

// Lives from one step to the next, so it holds handles instead of pointers. The creation numbers
// are copied in so that the record can still be ordered and matched after one of its colliders is
// gone.
struct PairRecord {
    uint64_t ka, kb;
    Ref<Collider> a, b;
    bool trigger;
    bool announced;  // its enter went out (a pair skipped at its enter gets no exit either)
};

struct PendingExit {
    Ref<Collider> a, b;
    bool trigger;
};

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    TriggerPairDispatcher dispatcher{&config, &IsTriggerObject};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<PairRecord> pairs;  // touching after the last step, by (ka, kb)
    std::vector<PendingExit> exits;  // pairs broken by colliders leaving the world
    size_t exitsSent = 0;            // exits before this index went out in the running drain
    std::vector<FlatContact> flat;   // this step's touching points
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> dirtyBodies;
    // Colliders whose transforms changed since the last sync (every one in the world starts here).
    std::vector<Collider*> moved;
    // The step's working lists, kept so that a step allocates nothing once they have grown.
    std::vector<TouchingPair> merged;
    std::vector<PairRecord> previous, ended;
    std::vector<std::pair<size_t, bool>> events;  // index into merged, entered
    std::vector<std::vector<ContactPoint>> contactLists;  // spare lists for the callbacks' contacts
    bool reattach = false;
    // The objects whose bodies came or went since the last reattach, and the hierarchy's
    // version as of then: with no reparenting since, only colliders at or under those objects
    // can have changed owners.
    std::vector<Ref<GameObject>> reattachRoots;
    uint64_t hierarchySeen = 0;
    uint64_t destroyRequestsSeen = 0;  // a body asked to go is passed over as an owner at once
    std::vector<Collider*> reattachCandidates;
    // The colliders in the world by their objects' layers, as of GameObject::layerChanges()
    // == layersSeen; a query that looks on a few colliders' layers only tests those.
    std::array<std::vector<Collider*>, 32> byLayer;
    uint64_t layersSeen = 0;
    bool aabbsStale = false;
    // Every body's transform was in Bullet, with no move pending, but for the bodies moved since
    // (in any order): until one moves, or a body comes or is sent, the bodies need no look.
    std::vector<Rigidbody*> movedBodies;
    bool bodiesPending = true;
    float dampingStep = 0;
    Scene* unloading = nullptr;
    // Static colliders that go to sleep after the next step (see Park).
    std::vector<Collider*> toPark;

    // A static collider sleeps once a step has given its bounds their contact margin: Bullet
    // then leaves them alone, as they can only change when the collider is moved, and a move
    // brings them up to date itself (SyncTransforms). The broadphase would move a proxy that
    // is not refreshed for two steps from its tree of moving proxies into its tree of fixed
    // ones, a different tree that finds pairs in a different order; a sleeping collider's proxy
    // is kept out of the broadphase's stage lists instead, so that it stays where the step's
    // refresh kept it, and goes back into them before anything of Bullet's looks for it there.
    void QueuePark(Collider& c) {
        if (c.parkQueued_) return;
        c.parkQueued_ = true;
        toPark.push_back(&c);
    }
    void ParkQueued() {
        for (Collider* c : toPark) {
            c->parkQueued_ = false;
            btCollisionObject* o = c->object_.get();
            if (c->parked_ || !o || !o->isStaticObject()) continue;
            auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
            if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) continue;
            ListRemove(proxy, broadphase.m_stageRoots[proxy->stage]);
            proxy->links[0] = proxy->links[1] = nullptr;
            o->forceActivationState(ISLAND_SLEEPING);
            c->parked_ = true;
        }
        toPark.clear();
    }
    // Before Bullet moves or removes the collider's proxy.
    void Unpark(Collider& c) {
        if (!c.parked_) return;
        c.parked_ = false;
        auto* proxy = static_cast<btDbvtProxy*>(c.object_->getBroadphaseHandle());
        ListAppend(proxy, broadphase.m_stageRoots[proxy->stage]);
        c.object_->forceActivationState(ACTIVE_TAG);
    }
    void Unqueue(Collider& c) {
        if (!c.parkQueued_) return;
        c.parkQueued_ = false;
        std::erase(toPark, &c);
    }
    // The broadphase's own list operations.
    static void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
        item->links[0] = nullptr;
        item->links[1] = list;
        if (list) list->links[0] = item;
        list = item;
    }
    static void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
        if (item->links[0]) {
            item->links[0]->links[1] = item->links[1];
        } else {
            list = item->links[1];
        }
        if (item->links[1]) item->links[1]->links[0] = item->links[0];
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()), layers_(PhysicsLayers::Get()) {
    // The filter points at this world's own matrix, so a later IgnoreLayerCollision takes effect
    // without telling the filter again.
    impl_->filter.layers = &layers_;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->world.setGravity(ToBt(gravity_));
    // Moved static colliders update their bounds themselves.
    impl_->world.setForceUpdateAllAabbs(false);
    // These two hooks are Bullet globals shared by the whole process and carry no world argument,
    // which is why the running world's matrix has to travel through gSteppingLayers.
    gCompoundChildShapePairCallback = ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesTouch;
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (objects torn down after it) must not touch it.
    for (Collider* c : colliders_) {
        impl_->Unpark(*c);
        c->parkQueued_ = false;
        if (c->object_) impl_->world.removeCollisionObject(c->object_.get());
        c->inWorld_ = false;
        c->poseQueued_ = false;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->body_) impl_->world.removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        b->colliders_.clear();
    }
}

PhysicsWorld* PhysicsWorld::Find() {
    // Gives null when no runtime exists, so callers that may run during start-up or shutdown have
    // to test the result.
    return Runtime::Exists() ? Runtime::Current().FindService<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Current().Service<PhysicsWorld>(); }

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }

void PhysicsWorld::SetGravity(const Vec3& value) {
    gravity_ = value;
    impl_->world.setGravity(ToBt(value));
    // RebuildBody opts bodies out of world gravity, so the world's setting does not reach them and
    // the new value has to be handed to each body that uses gravity.
    for (Rigidbody* b : bodies_) {
        if (b->body_ && b->def_.useGravity) b->body_->setGravity(ToBt(value));
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    layers_.SetCollide(a, b, !ignore);
    // Pairs already found were let through by the old matrix: find them again (a collider
    // rebound leaves the broadphase and comes back, which drops its pairs).
    for (Collider* c : colliders_) MarkColliderDirty(*c);
}

// ----------------------------------------------------------------------------------------------
// Entering and leaving.

void PhysicsWorld::IndexLayer(Collider& c) {
    std::vector<Collider*>& list = impl_->byLayer[static_cast<size_t>(c.gameObject().layer())];
    c.indexedLayer_ = c.gameObject().layer();
    c.layerSlot_ = list.size();
    list.push_back(&c);
}

void PhysicsWorld::UnindexLayer(Collider& c) {
    if (c.indexedLayer_ < 0) return;
    std::vector<Collider*>& list = impl_->byLayer[static_cast<size_t>(c.indexedLayer_)];
    Collider* last = list.back();
    list[c.layerSlot_] = last;
    last->layerSlot_ = c.layerSlot_;
    list.pop_back();
    c.indexedLayer_ = -1;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.inWorld_) return;
    c.inWorld_ = true;
    c.isController_ = IsController(c);
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    IndexLayer(c);
    c.shapeDirty_ = true;
    c.syncedVersion_ = 0;
    c.transform().WatchPose();
    c.poseQueued_ = false;
    NoteMoved(c);
    MarkColliderDirty(c);
}

void PhysicsWorld::NoteMoved(Collider& c) {
    if (!c.inWorld_ || c.poseQueued_) return;
    c.poseQueued_ = true;
    impl_->moved.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool destroying) {
    if (c.inWorld_) {
        c.inWorld_ = false;
        impl_->Unpark(c);
        impl_->Unqueue(c);
        if (c.object_) impl_->world.removeCollisionObject(c.object_.get());
        if (c.body_) {
            // The body's Bullet shape holds this collider's: out of the world until rebuilt.
            if (!c.object_ && c.body_->body_) impl_->world.removeRigidBody(c.body_->body_.get());
            std::erase(c.body_->colliders_, &c);
            MarkBodyDirty(*c.body_);
            c.body_ = nullptr;
        }
        Collider* last = colliders_.back();
        colliders_[c.worldIndex_] = last;
        last->worldIndex_ = c.worldIndex_;
        colliders_.pop_back();
        UnindexLayer(c);
        std::erase(impl_->dirtyColliders, &c);
        if (c.poseQueued_) {
            c.poseQueued_ = false;
            std::erase(impl_->moved, &c);
        }
        // Its pairs end: exits go out with the next callbacks.
        for (size_t i = 0; i < impl_->pairs.size();) {
            PairRecord& p = impl_->pairs[i];
            if (p.a.get() == &c || p.b.get() == &c) {
                if (p.announced) impl_->exits.push_back({p.a, p.b, p.trigger});
                impl_->pairs.erase(impl_->pairs.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    if (destroying) {
        // The collider is about to be deleted: its pending exits go to the other side now.
        std::vector<PendingExit> now;
        for (size_t i = impl_->exitsSent; i < impl_->exits.size();) {
            PendingExit& e = impl_->exits[i];
            if (e.a.get() == &c || e.b.get() == &c) {
                now.push_back(e);
                impl_->exits.erase(impl_->exits.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        // Nothing is told while the runtime tears everything down.
        if (Runtime::Current().tearingDown()) now.clear();
        for (const PendingExit& e : now) {
            Collider* other = e.a.get() == &c ? e.b.get() : e.a.get();
            if (!other || other->gameObject().destroyRequested()) continue;
            if (impl_->unloading && &other->gameObject().scene() == impl_->unloading) continue;
            auto sendOther = [&](GameObject& o) {
                SendToObject(o, [&](Behaviour& b) {
                    if (e.trigger) {
                        b.OnTriggerExit(c);
                    } else {
                        Collision col;
                        col.collider = &c;
                        col.gameObject = &c.gameObject();
                        col.transform = &c.transform();
                        b.OnCollisionExit(col);
                    }
                });
            };
            sendOther(other->gameObject());
            if (Rigidbody* rb = other->attachedRigidbody(); rb && &rb->gameObject() != &other->gameObject()) {
                sendOther(rb->gameObject());
            }
        }
        c.object_.reset();
        c.shape_.reset();
    }
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.inWorld_) return;
    b.inWorld_ = true;
    b.worldIndex_ = bodies_.size();
    bodies_.push_back(&b);
    b.syncedVersion_ = 0;
    b.transform().WatchPose();
    b.poseQueued_ = false;
    impl_->bodiesPending = true;
    // Built at once, so that velocities and forces set right after AddComponent reach Bullet.
    RebuildBody(b);
    MarkBodyDirty(b);
    impl_->reattach = true;
    impl_->reattachRoots.emplace_back(&b.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.inWorld_) return;
    b.inWorld_ = false;
    if (b.body_) impl_->world.removeRigidBody(b.body_.get());
    for (Collider* c : b.colliders_) {
        c->body_ = nullptr;
        MarkColliderDirty(*c);
    }
    // Triggers that followed it become static (or follow another body).
    for (Collider* c : colliders_) {
        if (c->body_ == &b) {
            c->body_ = nullptr;
            MarkColliderDirty(*c);
        }
    }
    b.colliders_.clear();
    Rigidbody* last = bodies_.back();
    bodies_[b.worldIndex_] = last;
    last->worldIndex_ = b.worldIndex_;
    bodies_.pop_back();
    std::erase(impl_->dirtyBodies, &b);
    if (b.poseQueued_) {
        b.poseQueued_ = false;
        std::erase(impl_->movedBodies, &b);
    }
    impl_->reattach = true;
    impl_->reattachRoots.emplace_back(&b.gameObject());
}

void PhysicsWorld::MarkColliderDirty(Collider& c) {
    if (!c.inWorld_) return;
    // The search keeps the list free of duplicates, so a collider marked several times between
    // syncs is rebound once per round.
    if (std::find(impl_->dirtyColliders.begin(), impl_->dirtyColliders.end(), &c) == impl_->dirtyColliders.end()) {
        impl_->dirtyColliders.push_back(&c);
    }
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& b) {
    if (!b.inWorld_) return;
    b.shapeDirty_ = true;
    if (std::find(impl_->dirtyBodies.begin(), impl_->dirtyBodies.end(), &b) == impl_->dirtyBodies.end()) {
        impl_->dirtyBodies.push_back(&b);
    }
}

// ----------------------------------------------------------------------------------------------
// Bringing Bullet up to date with the objects.

namespace {

// The collider's shape pose in world space, without scale (a controller stays upright).
void ColliderWorldPose(const Collider& c, Vec3& position, Quat& rotation) {
    position = c.worldCenter();
    rotation = IsController(c) ? kIdentity : c.transform().rotation();
}

int Traits(const Collider& c, const Rigidbody* follows) {
    int t = 0;
    if (c.isTrigger()) t |= kTrigger;
    if (follows) t |= kMoving;
    if (IsController(c)) t |= kMoving | kController;
    return t;
}

}  // namespace

void PhysicsWorld::SyncTransforms() {
    Impl& m = *impl_;
    if (m.reattach) {
        m.reattach = false;
        // Which colliders to ask, in the order of the world's list: all of them after a
        // reparenting (or a component asked to go, which may be a body), else those at or under
        // the objects whose bodies came or went.
        const bool reparented = Transform::hierarchyVersion() != m.hierarchySeen ||
                                GameObject::componentDestroyRequests() != m.destroyRequestsSeen;
        m.hierarchySeen = Transform::hierarchyVersion();
        m.destroyRequestsSeen = GameObject::componentDestroyRequests();
        const std::vector<Collider*>* ask = &colliders_;
        if (!reparented) {
            std::vector<Collider*>& found = m.reattachCandidates;
            found.clear();
            for (const Ref<GameObject>& root : m.reattachRoots) {
                if (!root) continue;  // destroyed, with everything under it
                for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
                    if (c->inWorld_) found.push_back(c);
                }
            }
            std::sort(found.begin(), found.end(),
                      [](const Collider* a, const Collider* b) { return a->worldIndex_ < b->worldIndex_; });
            found.erase(std::unique(found.begin(), found.end()), found.end());
            ask = &found;
        }
        m.reattachRoots.clear();
        for (Collider* c : *ask) {
            Rigidbody* owner = c->isController_ ? nullptr : OwnerBody(*c);
            if (owner != c->body_) MarkColliderDirty(*c);
        }
    }
    // Scale and moves of colliders with objects of their own, in the order of the world's list.
    // (A layer change marks its colliders itself, through Collider::OnLayerChanged.)
    if (m.moved.size() > 1) {
        std::sort(m.moved.begin(), m.moved.end(),
                  [](const Collider* a, const Collider* b) { return a->worldIndex_ < b->worldIndex_; });
    }
    for (Collider* c : m.moved) {
        c->poseQueued_ = false;
        const Transform& t = c->transform();
        const uint64_t version = t.worldVersion();
        if (version == c->syncedVersion_) continue;
        const Vec3 scale = t.lossyScale();
        if (scale != c->syncedScale_) {
            c->shapeDirty_ = true;
            MarkColliderDirty(*c);
            continue;
        }
        c->syncedVersion_ = version;
        if (c->object_ && c->object_->getBroadphaseHandle()) {
            Vec3 p;
            Quat q;
            ColliderWorldPose(*c, p, q);
            c->object_->setWorldTransform(Pose(p, q));
            c->object_->setInterpolationWorldTransform(c->object_->getWorldTransform());
            if (c->parked_) {
                m.Unpark(*c);
                m.QueuePark(*c);
            }
            m.world.updateSingleAabb(c->object_.get());
        } else if (c->body_ && &c->gameObject() != &c->body_->gameObject()) {
            // A collider on a child of its body: did the child move within the body?
            const Transform& bt = c->body_->transform();
            const Quat inv = glm::inverse(bt.rotation());
            const Vec3 offset = inv * (c->worldCenter() - bt.position());
            const Quat rot = glm::normalize(inv * t.rotation());
            if (glm::length(offset - c->bodyOffsetPosition_) > 1e-4f ||
                std::abs(glm::dot(rot, c->bodyOffsetRotation_)) < 1 - 1e-6f) {
                MarkColliderDirty(*c);
            }
        }
    }
    m.moved.clear();
    // Rebinding may move colliders into and out of bodies.
    while (!m.dirtyColliders.empty()) {
        std::vector<Collider*> dirty;
        dirty.swap(m.dirtyColliders);
        for (Collider* c : dirty) {
            if (c->inWorld_) Rebind(*c);
        }
    }
    for (Rigidbody* b : std::vector<Rigidbody*>(std::move(m.dirtyBodies))) {
        if (b->inWorld_) RebuildBody(*b);
    }
    // Bodies moved by their transforms, or by MovePosition / MoveRotation.
    if (m.bodiesPending || !m.movedBodies.empty()) SyncBodies();
    if (m.aabbsStale) {
        m.aabbsStale = false;
        for (Rigidbody* b : bodies_) {
            if (!b->def_.isKinematic) m.world.updateSingleAabb(b->body_.get());
        }
    }
}

void PhysicsWorld::NoteBodyMove() { impl_->bodiesPending = true; }

void PhysicsWorld::NoteBodyMoved(Rigidbody& b) {
    if (!b.inWorld_ || b.poseQueued_) return;
    b.poseQueued_ = true;
    impl_->movedBodies.push_back(&b);
}

void PhysicsWorld::SyncBodies() {
    Impl& m = *impl_;
    bool pending = false;
    // All the bodies after a move was sent or a body came, else those moved, in the order of the
    // world's list either way.
    std::vector<Rigidbody*>& moved = m.movedBodies;
    for (Rigidbody* b : moved) b->poseQueued_ = false;
    if (!m.bodiesPending && moved.size() > 1) {
        std::sort(moved.begin(), moved.end(),
                  [](const Rigidbody* a, const Rigidbody* b) { return a->worldIndex_ < b->worldIndex_; });
    }
    const std::vector<Rigidbody*>& look = m.bodiesPending ? bodies_ : moved;
    for (Rigidbody* b : look) {
        const Transform& t = b->transform();
        const bool moved = t.worldVersion() != b->syncedVersion_;
        if (!moved && !b->hasMovePosition_ && !b->hasMoveRotation_) continue;
        Vec3 p = t.position();
        Quat q = t.rotation();
        if (b->hasMovePosition_) p = b->movePosition_;
        if (b->hasMoveRotation_) q = b->moveRotation_;
        const bool kinematicMove = b->def_.isKinematic && (b->hasMovePosition_ || b->hasMoveRotation_);
        if (kinematicMove) b->writeBack_ = true;
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        const btTransform pose = Pose(p + q * b->comPosition_, glm::normalize(q * b->comRotation_));
        btRigidBody& rb = *b->body_;
        rb.setWorldTransform(pose);
        if (!b->def_.isKinematic) rb.setInterpolationWorldTransform(pose);
        m.world.updateSingleAabb(&rb);
        // A kinematic body sent by MovePosition shows its pose on the object after the step
        // (which sees it sweep there); otherwise object and body agree from now on.
        if (!kinematicMove) b->syncedVersion_ = t.worldVersion();
        pending = pending || kinematicMove;
    }
    // Every body not left pending now holds its transform's version: until one moves (or a body
    // comes, goes or is sent), the loop above would pass over them all.
    moved.clear();
    m.bodiesPending = pending;
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    Impl& m = *impl_;
    Rigidbody* b = &body;
    const float dt = Time::fixedDeltaTime();
    b->shapeDirty_ = false;
    btDiscreteDynamicsWorld& w = m.world;
    Vec3 velocity = b->velocity_, angular = b->angularVelocity_;
    if (b->body_) {
        velocity = FromBt(b->body_->getLinearVelocity());
        angular = FromBt(b->body_->getAngularVelocity());
        w.removeRigidBody(b->body_.get());
    }
    // The shape: one collider as it is, several in a compound, none as an empty shape.
    const Transform& t = b->transform();
    const Vec3 objPos = t.position();
    const Quat objRot = t.rotation();
    btCollisionShape* shape = nullptr;
    b->compound_.reset();
    if (b->colliders_.size() == 1) {
        Collider* c = b->colliders_[0];
        shape = c->shape_.get();
        b->comPosition_ = c->bodyOffsetPosition_;
        b->comRotation_ = c->bodyOffsetRotation_;
        c->childIndex_ = 0;
    } else if (b->colliders_.empty()) {
        b->compound_ = std::make_unique<btEmptyShape>();
        shape = b->compound_.get();
        b->comPosition_ = Vec3(0);
        b->comRotation_ = kIdentity;
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->colliders_.size()));
        for (size_t i = 0; i < b->colliders_.size(); ++i) {
            Collider* c = b->colliders_[i];
            compound->addChildShape(Pose(c->bodyOffsetPosition_, c->bodyOffsetRotation_), c->shape_.get());
            c->childIndex_ = static_cast<int>(i);
        }
        shape = compound.get();
        b->compound_ = std::move(compound);
        b->comPosition_ = Vec3(0);
        b->comRotation_ = kIdentity;
    }
    const RigidbodyDef& d = b->def_;
    const float mass = d.isKinematic ? 0.0f : std::max(d.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !b->colliders_.empty()) shape->calculateLocalInertia(mass, inertia);
    if (mass > 0 && b->colliders_.empty()) inertia = btVector3(mass, mass, mass) * 0.4f;
    const btTransform pose = Pose(objPos + objRot * b->comPosition_, glm::normalize(objRot * b->comRotation_));
    if (!b->body_) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b->body_ = std::make_unique<btRigidBody>(info);
    } else {
        b->body_->setCollisionShape(shape);
        b->body_->setMassProps(mass, inertia);
    }
    btRigidBody& rb = *b->body_;
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.setUserIndex(kBodyObject);
    rb.setUserPointer(b);
    // The layers of its colliders (a body with none touches nothing, whatever its own layer).
    uint32_t layerBits = 0;
    for (const Collider* c : b->colliders_) layerBits |= 1u << c->syncedLayer_;
    rb.setUserIndex2(static_cast<int>(layerBits));
    rb.setUserIndex3(kMoving | (d.isKinematic ? 0 : kDynamic));
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (d.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setActivationState(DISABLE_DEACTIVATION);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(d.useGravity && !d.isKinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    const auto factor = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
        return btVector3(HasFlag(d.constraints, x) ? 0 : 1, HasFlag(d.constraints, y) ? 0 : 1,
                         HasFlag(d.constraints, z) ? 0 : 1);
    };
    rb.setLinearFactor(factor(RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                              RigidbodyConstraints::FreezePositionZ));
    rb.setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                               RigidbodyConstraints::FreezeRotationZ));
    // Drag scales velocity by 1 / (1 + drag * dt) per step; Bullet damps by (1 - d)^dt.
    const auto damping = [&](float drag) {
        if (drag <= 0 || dt <= 0) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    rb.setDamping(damping(d.drag), damping(d.angularDrag));
    m.dampingStep = dt;
    if (!b->colliders_.empty()) {
        const PhysicsMaterial& mat = b->colliders_[0]->material();
        rb.setFriction(mat.friction);
        rb.setRestitution(mat.bounciness);
    }
    if (d.collisionDetectionMode == CollisionDetectionMode::Continuous && !b->colliders_.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::min(half.x(), std::min(half.y(), half.z()));
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.9f);
    } else {
        rb.setCcdMotionThreshold(0);
    }
    if (!d.isKinematic) {
        rb.setLinearVelocity(ToBt(velocity));
        rb.setAngularVelocity(ToBt(angular));
    } else {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (!d.isKinematic && b->force_ != Vec3(0)) rb.applyCentralForce(ToBt(b->force_));
    b->force_ = Vec3(0);
    w.addRigidBody(&rb);
    b->syncedVersion_ = t.worldVersion();
    m.bodiesPending = true;
    }

void PhysicsWorld::Rebind(Collider& c) {
    PhysicsWorld& world = *this;
    btDiscreteDynamicsWorld& w = impl_->world;
    const Transform& t = c.transform();
    // Leave the old place.
    impl_->Unpark(c);
    if (c.object_ && c.object_->getBroadphaseHandle()) w.removeCollisionObject(c.object_.get());
    Rigidbody* oldBody = c.body_;
    if (oldBody && !c.object_) {
        // The body's Bullet shape holds this collider's, which may be replaced below: the body
        // leaves the world until it is rebuilt.
        if (oldBody->body_) w.removeRigidBody(oldBody->body_.get());
        std::erase(oldBody->colliders_, &c);
        world.MarkBodyDirty(*oldBody);
    }
    // The shape at the current scale.
    const Vec3 scale = t.lossyScale();
    if (c.shapeDirty_ || !c.shape_ || scale != c.syncedScale_) {
        c.shape_.reset(c.CreateShape(scale));
        c.shapeDirty_ = false;
        c.syncedScale_ = scale;
        if (oldBody && !c.object_) world.MarkBodyDirty(*oldBody);
    }
    c.syncedVersion_ = t.worldVersion();
    c.syncedLayer_ = c.gameObject().layer();
    c.shape_->setUserIndex(c.syncedLayer_);
    Rigidbody* body = c.isController_ ? nullptr : OwnerBody(c);
    c.body_ = body;
    if (body && !c.isTrigger()) {
        // Part of the body's shape.
        c.object_.reset();
        const Transform& bt = body->transform();
        const Quat inv = glm::inverse(bt.rotation());
        c.bodyOffsetPosition_ = inv * (c.worldCenter() - bt.position());
        c.bodyOffsetRotation_ = glm::normalize(inv * t.rotation());
        if (std::find(body->colliders_.begin(), body->colliders_.end(), &c) == body->colliders_.end()) {
            // Keep the body's colliders in creation order: compound child indices follow it.
            auto at = std::upper_bound(body->colliders_.begin(), body->colliders_.end(), &c,
                                       [](const Collider* x, const Collider* y) {
                                           return x->creationOrder() < y->creationOrder();
                                       });
            body->colliders_.insert(at, &c);
        }
        world.MarkBodyDirty(*body);
        return;
    }
    // An object of its own: static, a trigger (following its body, if any) or a controller.
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    Vec3 p;
    Quat q;
    ColliderWorldPose(c, p, q);
    o.setWorldTransform(Pose(p, q));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    o.setUserIndex(kColliderObject);
    o.setUserPointer(&c);
    o.setUserIndex2(static_cast<int>(1u << c.syncedLayer_));
    o.setUserIndex3(Traits(c, body));
    int flags = 0;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body || c.isController_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    o.setCollisionFlags(flags);
    o.setFriction(c.material().friction);
    o.setRestitution(c.material().bounciness);
    const int group = (flags & btCollisionObject::CF_STATIC_OBJECT) ? btBroadphaseProxy::StaticFilter
                                                                    : btBroadphaseProxy::KinematicFilter;
    w.addCollisionObject(&o, group, btBroadphaseProxy::AllFilter);
    if (flags & btCollisionObject::CF_STATIC_OBJECT) impl_->QueuePark(c);
}

// ----------------------------------------------------------------------------------------------
// The step.


void PhysicsWorld::PollInput() {
    impl_->unloading = nullptr;
}

void PhysicsWorld::SceneUnloading(Scene& scene) { impl_->unloading = &scene; }

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& m = *impl_;
    m.unloading = nullptr;
    if (dt != m.dampingStep) {
        for (Rigidbody* b : bodies_) MarkBodyDirty(*b);
    }
    SyncTransforms();
    for (Rigidbody* b : bodies_) b->stepVelocity_ = FromBt(b->body_->getLinearVelocity());

    {
        SteppingLayers stepping(layers_);
        m.world.stepSimulation(dt, 0, dt);
    }
    m.ParkQueued();
    m.aabbsStale = true;

    // Poses back to the objects: dynamic bodies, and kinematic ones moved by MovePosition.
    for (Rigidbody* b : bodies_) {
        Transform& t = b->transform();
        if (!b->def_.isKinematic) {
            const btTransform& pose = b->body_->getWorldTransform();
            const Quat q = glm::normalize(FromBt(pose.getRotation()) * glm::inverse(b->comRotation_));
            const Vec3 p = FromBt(pose.getOrigin()) - q * b->comPosition_;
            t.SetPositionAndRotation(p, q);
            b->syncedVersion_ = t.worldVersion();
        } else if (b->writeBack_) {
            b->writeBack_ = false;
            const btTransform& pose = b->body_->getWorldTransform();
            const Quat q = glm::normalize(FromBt(pose.getRotation()) * glm::inverse(b->comRotation_));
            const Vec3 p = FromBt(pose.getOrigin()) - q * b->comPosition_;
            t.SetPositionAndRotation(p, q);
            b->syncedVersion_ = t.worldVersion();
        }
    }

    // The points touching now, flat, then grouped by pair of colliders (by creation order).
    std::vector<FlatContact>& flat = m.flat;
    flat.clear();
    const int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* mf = m.dispatcher.getManifoldByIndexInternal(i);
        const int n = mf->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = mf->getBody0();
        const btCollisionObject* o1 = mf->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = mf->getContactPoint(k);
            if (pt.getDistance() > kTouchDistance) continue;
            auto pick = [](const btCollisionObject* o, int index) -> Collider* {
                if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
                if (o->getUserIndex() != kBodyObject) return nullptr;
                return PhysicsInternals::ColliderAt(*static_cast<Rigidbody*>(o->getUserPointer()), index);
            };
            Collider* c0 = pick(o0, pt.m_index0);
            Collider* c1 = pick(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->creationOrder() < c0->creationOrder();
            FlatContact fc;
            fc.a = swap ? c1 : c0;
            fc.b = swap ? c0 : c1;
            fc.ka = fc.a->creationOrder();
            fc.kb = fc.b->creationOrder();
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 n0 = FromBt(pt.m_normalWorldOnB);
            fc.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            fc.normal = swap ? -n0 : n0;
            fc.separation = pt.getDistance();
            fc.impulse = pt.getAppliedImpulse();
            flat.push_back(fc);
        }
    }
    std::stable_sort(flat.begin(), flat.end(), [](const FlatContact& x, const FlatContact& y) {
        return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
    });
    std::vector<TouchingPair>& merged = m.merged;
    merged.clear();
    for (size_t i = 0; i < flat.size(); ++i) {
        const FlatContact& f = flat[i];
        if (!merged.empty() && merged.back().a == f.a && merged.back().b == f.b) {
            merged.back().last = i + 1;
            merged.back().impulse += f.normal * f.impulse;
        } else {
            merged.push_back({f.a, f.b, f.a->isTrigger() || f.b->isTrigger(), i, i + 1, f.normal * f.impulse});
        }
    }

    // Which are new, which go on, which ended.
    std::vector<PairRecord>& previous = m.previous;
    previous.swap(m.pairs);
    m.pairs.clear();
    std::vector<std::pair<size_t, bool>>& events = m.events;
    events.clear();
    std::vector<PairRecord>& ended = m.ended;
    ended.clear();
    {
        size_t i = 0, j = 0;
        while (i < merged.size() || j < previous.size()) {
            const bool haveNew = i < merged.size();
            const bool haveOld = j < previous.size();
            std::pair<uint64_t, uint64_t> kn{~0ull, ~0ull}, ko{~0ull, ~0ull};
            if (haveNew) kn = {merged[i].a->creationOrder(), merged[i].b->creationOrder()};
            if (haveOld) ko = {previous[j].ka, previous[j].kb};
            if (haveNew && (!haveOld || kn < ko)) {
                events.push_back({i, true});
                ++i;
            } else if (haveOld && (!haveNew || ko < kn)) {
                ended.push_back(previous[j]);
                ++j;
            } else {
                events.push_back({i, false});
                ++i;
                ++j;
            }
        }
    }
    for (auto [index, entered] : events) {
        const TouchingPair& t = merged[index];
        m.pairs.push_back(
            {t.a->creationOrder(), t.b->creationOrder(), Ref<Collider>(t.a), Ref<Collider>(t.b), t.trigger, !entered});
    }
    // Refs for the callbacks: any of them may remove, deactivate or destroy anything.
    struct Event {
        Ref<Collider> a, b;
        bool trigger;
        bool entered;
        size_t first, last;
        Vec3 impulse;
    };
    std::vector<Event> queue;  // its own each step: a callback may not step physics, but keep it local
    queue.reserve(events.size());
    for (auto [index, entered] : events) {
        const TouchingPair& t = merged[index];
        queue.push_back({Ref<Collider>(t.a), Ref<Collider>(t.b), t.trigger, entered, t.first, t.last, t.impulse});
    }

    auto velocityOf = [](Collider& c) -> Vec3 {
        if (c.body_) return c.body_->stepVelocity_;
        if (c.isController_) return static_cast<CharacterController&>(c).velocity();
        return Vec3(0);
    };
    // Whether a side has any behaviour to call, cached on the collider and its body.
    auto listens = [](auto& holder, GameObject& o) {
        const auto& list = o.components();
        const void* back = list.empty() ? nullptr : list.back().get();
        if (holder.listenCount_ != list.size() || holder.listenBack_ != back) {
            holder.listenCount_ = list.size();
            holder.listenBack_ = back;
            holder.listens_ = false;
            for (const auto& c : list) holder.listens_ = holder.listens_ || ComponentCast<Behaviour>(c.get()) != nullptr;
        }
        return holder.listens_;
    };
    auto sideListens = [&](Collider& c) {
        if (listens(c, c.gameObject())) return true;
        Rigidbody* rb = c.body_;
        return rb && &rb->gameObject() != &c.gameObject() && listens(*rb, rb->gameObject());
    };
    enum class Phase { Enter, Stay, Exit };
    auto sendSide = [&](Collider& self, Collider& other, bool trigger, Phase phase, size_t first, size_t last,
                        bool flip, const Vec3& impulse) {
        if (!sideListens(self)) return;
        Collision col;
        if (!trigger) {
            col.collider = &other;
            col.rigidbody = other.attachedRigidbody();
            col.gameObject = &other.gameObject();
            col.transform = &other.transform();
            col.relativeVelocity = velocityOf(self) - velocityOf(other);
            col.impulse = flip ? -impulse : impulse;
            if (!m.contactLists.empty()) {
                col.contacts = std::move(m.contactLists.back());
                m.contactLists.pop_back();
            }
            col.contacts.reserve(last - first);
            for (size_t i = first; i < last; ++i) {
                const FlatContact& f = flat[i];
                col.contacts.push_back({f.point, flip ? -f.normal : f.normal, &self, &other, f.separation});
            }
        }
        Ref<Collider> otherRef(other);
        auto send = [&](Behaviour& b) {
            if (!otherRef) return;
            if (trigger) {
                if (phase == Phase::Enter) b.OnTriggerEnter(other);
                if (phase == Phase::Stay) b.OnTriggerStay(other);
                if (phase == Phase::Exit) b.OnTriggerExit(other);
            } else {
                if (phase == Phase::Enter) b.OnCollisionEnter(col);
                if (phase == Phase::Stay) b.OnCollisionStay(col);
                if (phase == Phase::Exit) b.OnCollisionExit(col);
            }
        };
        GameObject& own = self.gameObject();
        SendToObject(own, send);
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &own) SendToObject(rb->gameObject(), send);
        if (col.contacts.capacity() > 0) {
            col.contacts.clear();
            m.contactLists.push_back(std::move(col.contacts));
        }
    };
    auto sendPair = [&](Collider& a, Collider& b, bool trigger, Phase phase, size_t first, size_t last,
                        const Vec3& impulse) {
        Ref<Collider> ra(a), rb(b);
        sendSide(a, b, trigger, phase, first, last, false, impulse);
        if (!ra || !rb) return;
        // Both sides made this contact: a first side that turns a collider off in its callback
        // (a bullet ending on impact) does not keep it from the second, which then also hears
        // the exit. Which side goes first is only the order the two were created in.
        sendSide(b, a, trigger, phase, first, last, true, impulse);
    };
    // In order, with those the callbacks add; a collider deleted meanwhile takes its own
    // pending exits out of the rest of the list.
    auto drainExits = [&] {
        while (m.exitsSent < m.exits.size()) {
            PendingExit e = m.exits[m.exitsSent++];
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (a && b) sendPair(*a, *b, e.trigger, Phase::Exit, 0, 0, Vec3(0));
        }
        m.exits.clear();
        m.exitsSent = 0;
    };

    drainExits();
    for (Event& e : queue) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
        if (e.entered) {
            const std::pair<uint64_t, uint64_t> key{a->creationOrder(), b->creationOrder()};
            auto it = std::lower_bound(m.pairs.begin(), m.pairs.end(), key, [](const PairRecord& p, const auto& k) {
                return std::pair<uint64_t, uint64_t>{p.ka, p.kb} < k;
            });
            if (it != m.pairs.end() && it->ka == key.first && it->kb == key.second) it->announced = true;
        }
        sendPair(*a, *b, e.trigger, e.entered ? Phase::Enter : Phase::Stay, e.first, e.last, e.impulse);
    }
    for (PairRecord& p : ended) {
        if (!p.announced) continue;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (a && b) sendPair(*a, *b, p.trigger, Phase::Exit, 0, 0, Vec3(0));
    }
    drainExits();
}

// ----------------------------------------------------------------------------------------------
// Queries.

namespace {


struct RayCollector : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    Vec3 origin, direction;
    float length = 0;
    std::vector<RaycastHit>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() != kColliderObject && o->getUserIndex() != kBodyObject) return false;
        // An object none of whose colliders is on a layer of the mask cannot give a hit: it is
        // passed over before Bullet casts the ray against its shape (the layers are brought up
        // to date before every query).
        return (static_cast<uint32_t>(o->getUserIndex2()) & mask.value) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        Collider* c = nullptr;
        if (o->getUserIndex() == kColliderObject) {
            c = static_cast<Collider*>(o->getUserPointer());
        } else {
            auto* body = static_cast<Rigidbody*>(o->getUserPointer());
            // For a compound Bullet passes the child's number in m_triangleIndex. A plain shape
            // may come without shape info, and 0 then stands for the body's one collider.
            c = PhysicsInternals::ColliderAt(*body, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
        }
        // Returning the fraction unchanged leaves the ray at its full length, so a collider
        // outside the mask does not hide those behind it.
        if (!c || !mask.Contains(c->gameObject().layer())) return m_closestHitFraction;
        RaycastHit hit;
        // The fraction runs from 0 to 1 along the ray: 0.25 of a ray of length 8 is a distance of
        // 2.
        hit.distance = r.m_hitFraction * length;
        hit.point = origin + direction * hit.distance;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = glm::normalize(FromBt(n));
        hit.collider = c;
        out->push_back(hit);
        return m_closestHitFraction;  // keep every hit
    }
};

// Gathers the objects whose bounds meet a box. These are mere candidates and the callers measure
// the shapes themselves; returning true keeps the search going.
struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Sorts by distance and breaks ties by creation order, so the result does not depend on the order
// in which the broadphase found things. Ties are common: colliders around the query's centre have
// distance 0.
template <class T>
void SortNearest(std::vector<std::pair<float, T>>& v) {
    std::stable_sort(v.begin(), v.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return x.second->creationOrder() < y.second->creationOrder();
    });
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, bool nearestOnly) {
    std::vector<RaycastHit> hits;
    const float dl = glm::length(direction);
    // A zero direction cannot be normalised, so it yields no hits, as does a distance of zero or
    // less.
    if (dl <= 0 || maxDistance <= 0) return hits;
    SyncTransforms();
    const Vec3 dir = direction / dl;
    // Bullet needs a finite ray; the game's rooms are far smaller than this.
    const float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    RayCollector cb;
    cb.mask = mask;
    cb.origin = origin;
    cb.direction = dir;
    cb.length = length;
    cb.out = &hits;
    impl_->world.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->creationOrder() < y.collider->creationOrder();
    });
    // Cut after sorting, since just then is the first hit the nearest.
    if (nearestOnly && hits.size() > 1) hits.resize(1);
    return hits;
}

namespace {

// The signed distance from a point to a shape's surface, exact up to `within`; beyond it the
// answer is only known to be larger. Spheres and capsules (the shapes of what moves) are measured
// exactly; the rest go through GJK, whose penetration step for a point inside the shape (a body's
// query about itself, say) costs tens of microseconds.
float PointDistance(const btVector3& point, const btConvexShape* shape, const btTransform& pose, float within) {
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return (point - pose.getOrigin()).length() - static_cast<const btSphereShape*>(shape)->getRadius();
    }
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        const int up = capsule->getUpAxis();
        btVector3 local = pose.invXform(point);
        const btScalar h = capsule->getHalfHeight();
        local[up] -= std::clamp(local[up], -h, h);
        return local.length() - capsule->getRadius();
    }
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // A box's edges are rounded by its margin inside its faces' bounds: a point clearly
        // farther than `within` from those bounds is farther still from the box.
        const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        const btVector3 local = pose.invXform(point);
        const btVector3 out(std::max(std::abs(local.x()) - h.x(), btScalar(0)),
                            std::max(std::abs(local.y()) - h.y(), btScalar(0)),
                            std::max(std::abs(local.z()) - h.z(), btScalar(0)));
        const float bound = out.length();
        if (bound > within + 0.01f) return bound;
    }
    btGjkEpaSolver2::sResults res;
    return btGjkEpaSolver2::SignedDistance(point, 0, shape, pose, res);
}

}  // namespace

int PhysicsWorld::FewOnLayers(LayerMask mask, Collider* (&out)[kFewColliders]) {
    Impl& m = *impl_;
    if (m.layersSeen != GameObject::layerChanges()) {
        m.layersSeen = GameObject::layerChanges();
        for (std::vector<Collider*>& list : m.byLayer) {
            for (Collider* c : list) c->indexedLayer_ = -1;
            list.clear();
        }
        for (Collider* c : colliders_) IndexLayer(*c);
    }
    size_t count = 0;
    for (uint32_t rest = mask.value; rest != 0; rest &= rest - 1) {
        count += m.byLayer[static_cast<size_t>(std::countr_zero(rest))].size();
        if (count > kFewColliders) return -1;
    }
    int n = 0;
    for (uint32_t rest = mask.value; rest != 0; rest &= rest - 1) {
        for (Collider* c : m.byLayer[static_cast<size_t>(std::countr_zero(rest))]) out[n++] = c;
    }
    return n;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask, bool firstOnly) {
    SyncTransforms();
    std::vector<std::pair<float, Collider*>> found;
    const auto test = [&](Collider& c, const btTransform& pose) {
        if (!mask.Contains(c.gameObject().layer())) return;
        const auto* shape = static_cast<const btConvexShape*>(c.shape_.get());
        const float d = PointDistance(ToBt(center), shape, pose, radius);
        if (d <= radius) found.push_back({std::max(d, 0.0f), &c});
    };
    Collider* few[kFewColliders];
    if (const int n = FewOnLayers(mask, few); n >= 0) {
        // A shape within the radius has its bounds (Bullet's, a little larger than the shape)
        // inside the query's box, so the broadphase would have offered it: the few colliders on
        // the mask's layers are tested directly, each with the pose the broadphase path gives it.
        for (int i = 0; i < n; ++i) {
            Collider& c = *few[i];
            const btCollisionObject* o = c.object_ ? c.object_.get()
                                         : (c.body_ && c.body_->body_) ? c.body_->body_.get()
                                                                        : nullptr;
            if (!o || !o->getBroadphaseHandle()) continue;
            PhysicsInternals::ForEachCollider(o, [&](Collider& each, const btTransform& pose) {
                if (&each == &c) test(c, pose);
            });
        }
    } else {
        AabbCollector cb;
        const btVector3 r(radius, radius, radius);
        impl_->broadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, cb);
        for (const btCollisionObject* o : cb.found) PhysicsInternals::ForEachCollider(o, test);
    }
    SortNearest(found);
    std::vector<Collider*> out;
    for (auto& [d, c] : found) {
        out.push_back(c);
        if (firstOnly) break;
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                                LayerMask mask, bool firstOnly) {
    SyncTransforms();
    // Negative extents are taken as positive, and flat ones get a small thickness so that the box
    // does not degenerate.
    const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    btBoxShape box(ToBt(half));
    // The distance test below works on shapes without their margin. A zero margin makes that inner
    // shape the full box, so its size is exact.
    box.setMargin(0);
    const btTransform boxPose = Pose(center, glm::normalize(orientation));
    btVector3 lo, hi;
    box.getAabb(boxPose, lo, hi);
    AabbCollector cb;
    impl_->broadphase.aabbTest(lo, hi, cb);
    std::vector<std::pair<float, Collider*>> found;
    for (const btCollisionObject* o : cb.found) {
        PhysicsInternals::ForEachCollider(o, [&](Collider& c, const btTransform& pose) {
            if (!mask.Contains(c.gameObject().layer())) return;
            const auto* shape = static_cast<const btConvexShape*>(c.shape_.get());
            btGjkEpaSolver2::sResults res;
            const bool separated = btGjkEpaSolver2::Distance(&box, boxPose, shape, pose, btVector3(1, 0, 0), res);
            // The collider was measured without its margin too, so its real surface lies that much
            // nearer: a gap of 0.03 against a margin of 0.04 is an overlap. A sphere's margin in
            // Bullet is its radius, so this covers spheres as well.
            if (separated && res.distance > shape->getMargin()) return;
            btGjkEpaSolver2::sResults pr;
            // Orders the results by how far the box's centre is from the collider, not by the gap
            // between the shapes, which says little once they overlap.
            const float d = btGjkEpaSolver2::SignedDistance(ToBt(center), 0, shape, pose, pr);
            found.push_back({std::max(d, 0.0f), &c});
        });
    }
    SortNearest(found);
    std::vector<Collider*> out;
    for (auto& [d, c] : found) {
        out.push_back(c);
        if (firstOnly) break;
    }
    return out;
}

// ----------------------------------------------------------------------------------------------
// Debug drawing and the navigation bake's triangles.

namespace {

// The bits of a corner's number pick its signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
// (0b101) is +x, -y, +z. The edge and face tables rely on this, and corners 0 and 7 are opposite.
void BoxCorners(const btBoxShape& box, const btTransform& pose, Vec3 out[8]) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    for (int i = 0; i < 8; ++i) {
        const btVector3 local((i & 1) ? h.x() : -h.x(), (i & 2) ? h.y() : -h.y(), (i & 4) ? h.z() : -h.z());
        out[i] = FromBt(pose * local);
    }
}

// Expects u and v to be perpendicular unit vectors; otherwise the circle comes out skewed or at
// the wrong size.
void DrawCircle(const Vec3& c, const Vec3& u, const Vec3& v, float r, const Color& color) {
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
        DebugLines::Add(c + (u * std::cos(a0) + v * std::sin(a0)) * r, c + (u * std::cos(a1) + v * std::sin(a1)) * r,
                        color);
    }
}

void DrawShape(const btCollisionShape* shape, const btTransform& pose, const Color& color) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        Vec3 k[8];
        BoxCorners(*static_cast<const btBoxShape*>(shape), pose, k);
        // The two ends of an edge differ in one bit, the axis it runs along: 1 and 5 differ in bit
        // 2, so that edge follows z. Four edges for each of three axes make twelve.
        static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        for (const auto& e : edges) DebugLines::Add(k[e[0]], k[e[1]], color);
        return;
    }
    const Vec3 c = FromBt(pose.getOrigin());
    const Vec3 x = FromBt(pose.getBasis().getColumn(0)), y = FromBt(pose.getBasis().getColumn(1)),
               z = FromBt(pose.getBasis().getColumn(2));
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const float r = static_cast<const btSphereShape*>(shape)->getRadius();
        DrawCircle(c, x, y, r, color);
        DrawCircle(c, y, z, r, color);
        DrawCircle(c, z, x, r, color);
    } else if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* cap = static_cast<const btCapsuleShape*>(shape);
        const int up = cap->getUpAxis();
        const Vec3 axes[3] = {x, y, z};
        // The other two axes follow the capsule's axis in cyclic order: for up = 1 (y), u is z and
        // v is x.
        const Vec3 a = axes[up], u = axes[(up + 1) % 3], v = axes[(up + 2) % 3];
        const float r = cap->getRadius(), h = cap->getHalfHeight();
        DrawCircle(c + a * h, u, v, r, color);
        DrawCircle(c - a * h, u, v, r, color);
        DrawCircle(c + a * h, a, u, r, color);
        DrawCircle(c - a * h, a, u, r, color);
        for (const Vec3& side : {u, -u, v, -v}) DebugLines::Add(c + a * h + side * r, c - a * h + side * r, color);
    }
}

}  // namespace

void PhysicsWorld::AfterInvocations() {
    if (!DebugLines::enabled()) return;
    SyncTransforms();
    for (Collider* c : colliders_) {
        Color color = Color::green;
        // The first match decides, so a trigger on a body shows as a trigger and not in the body's
        // colour.
        if (c->isTrigger()) color = Color::yellow;
        else if (c->isController_) color = Color::magenta;
        else if (c->body_) color = c->body_->isKinematic() ? Color::cyan : Color::blue;
        const btCollisionObject* o = c->object_ ? c->object_.get() : (c->body_ ? c->body_->body_.get() : nullptr);
        if (!o) continue;
        btTransform pose = o->getWorldTransform();
        // As in ForEachCollider, a child offset applies to compounds alone; a body with one
        // collider already has that collider's pose.
        if (!c->object_ && c->body_ && c->body_->colliders_.size() > 1) {
            pose = pose * Pose(c->bodyOffsetPosition_, c->bodyOffsetRotation_);
        }
        DrawShape(c->shape_.get(), pose, color);
    }
}

std::vector<Vec3> PhysicsWorld::StaticTriangles(const Scene& scene, LayerMask mask) {
    SyncTransforms();
    std::vector<Vec3> tris;
    auto addQuad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
        // Recast wants (v1 - v0) x (v2 - v0) along the face's outward normal... as seen with y up.
        Vec3 q[4] = {a, b, c, d};
        // The cross product shows which way the corners wind. If it points inwards, exchanging the
        // second and fourth corners walks the face the other way round, provided the four were
        // given in order around its rim.
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(q[1], q[3]);
        tris.insert(tris.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    };
    for (Collider* c : colliders_) {
        // Keeps solid scenery alone: colliders that belong to a body, triggers and controllers are
        // left out.
        if (c->body_ || c->isTrigger() || c->isController_ || !c->object_) continue;
        if (&c->gameObject().scene() != &scene || !mask.Contains(c->gameObject().layer())) continue;
        const btTransform& pose = c->object_->getWorldTransform();
        Vec3 k[8];
        if (c->shape_->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            BoxCorners(*static_cast<const btBoxShape*>(c->shape_.get()), pose, k);
        } else {
            btVector3 lo, hi;
            // Other shapes are replaced by their world-aligned bounds, so a sphere of radius 1
            // goes in as a cube of side 2. The corners are numbered as in BoxCorners, so the face
            // table fits both cases.
            c->shape_->getAabb(pose, lo, hi);
            for (int i = 0; i < 8; ++i) {
                k[i] = Vec3((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
            }
        }
        const Vec3 mid = (k[0] + k[7]) * 0.5f;
        // A face's corners share one bit and are listed around the rim: 0, 1, 3, 2 has bit 2
        // clear. In plain order 0, 1, 2, 3 the outline would cross itself. Six faces of two
        // triangles add 36 points per collider.
        static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& f : faces) {
            const Vec3 fc = (k[f[0]] + k[f[1]] + k[f[2]] + k[f[3]]) * 0.25f;
            addQuad(k[f[0]], k[f[1]], k[f[2]], k[f[3]], fc - mid);
        }
    }
    return tris;
}

// ----------------------------------------------------------------------------------------------
// Character controllers: collide and slide with convex sweeps.

namespace {

struct ControllerFilter {
    const btCollisionObject* self = nullptr;
    const Transform* selfTransform = nullptr;
    const PhysicsLayers* layers = nullptr;
    int layer = 0;

    Collider* Accept(const btCollisionObject* o, int index) const {
        if (o == self) return nullptr;
        Collider* c = nullptr;
        if (o->getUserIndex() == kColliderObject) {
            c = static_cast<Collider*>(o->getUserPointer());
        } else if (o->getUserIndex() == kBodyObject) {
            c = PhysicsInternals::ColliderAt(*static_cast<Rigidbody*>(o->getUserPointer()), index);
        }
        if (!c || c->isTrigger() || !layers->Collide(layer, c->gameObject().layer())) return nullptr;
        // The controller's own parts (a ragdoll's limbs) never block it.
        if (c->transform().IsChildOf(*selfTransform)) return nullptr;
        return c;
    }

    bool Candidate(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        if (o->getUserIndex() == kColliderObject && (o->getUserIndex3() & kTrigger)) return false;
        if (o->getUserIndex() != kColliderObject && o->getUserIndex() != kBodyObject) return false;
        // None of its colliders on a layer the controller touches: Accept would turn every
        // result down, so Bullet need not sweep against it at all.
        return (layers->collides[static_cast<size_t>(layer)] & static_cast<uint32_t>(o->getUserIndex2())) != 0;
    }
};

// Finds the nearest collider that stops a convex sweep. Rejected hits return the current fraction,
// so the sweep goes on past them; an accepted one shortens the search through the base class.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    ControllerFilter filter;
    btVector3 direction;
    Collider* hitCollider = nullptr;

    SweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {
        // Needs two different end points, as a zero vector has no direction; the sweep helper in
        // MoveController turns such calls away.
        direction = (to - from).normalized();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Candidate(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Accept(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
        if (!c) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving away from (or along) what it touches is never blocked.
        if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
        hitCollider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Gathers in push the shift that frees a controller from what it overlaps. The caller applies it
// and tests again.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    ControllerFilter filter;
    btVector3 push{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Candidate(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool selfIsA = w0->getCollisionObject() == filter.self;
        const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        if (!filter.Accept(other, selfIsA ? index1 : index0)) return 0;
        const float depth = -cp.getDistance();
        if (depth <= 1e-4f) return 0;
        // Bullet's normal points from its second object to its first, and the controller can be
        // either; the sign is chosen so that n leads out of the other collider towards the
        // controller.
        const btVector3 n = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // The deepest push along each direction wins, so parallel contacts do not add up.
        const btVector3 along = n * depth;
        // Two floor contacts of depth 0.1 push up by 0.1 and not 0.2, while a wall contact of 0.05
        // along x adds its own axis, giving (0.05, 0.1, 0).
        for (int i = 0; i < 3; ++i) {
            if (std::abs(along[i]) > std::abs(push[i])) push[i] = along[i];
        }
        return 0;
    }
};

}  // namespace

// Moves an upright controller by sweeping its shape: out of overlaps, up by the step height,
// sideways with sliding, and down again. Returns CollisionFlags bits for the sides that were hit,
// and reports the colliders to the controller's behaviours once the move is complete. A controller
// that is not bound to the world does not move and returns 0.
uint32_t PhysicsWorld::MoveController(CharacterController& cc, const Vec3& motion) {
    SyncTransforms();
    Impl& m = *impl_;
    btCollisionObject* self = cc.object_.get();
    if (!self || !cc.shape_) return 0;
    auto* shape = static_cast<btConvexShape*>(cc.shape_.get());
    Transform& t = cc.transform();
    // The sweeps work on the shape's centre, and this offset turns the final centre back into the
    // object's position.
    const Vec3 offset = cc.worldCenter() - t.position();
    Vec3 pos = cc.worldCenter();
    const float skin = std::max(cc.skinWidth, 1e-3f);
    ControllerFilter filter;
    filter.self = self;
    filter.selfTransform = &t;
    filter.layers = &layers_;
    filter.layer = cc.gameObject().layer();

    uint32_t flags = 0;
    struct Hit {
        Collider* collider;
        Vec3 point, normal;
    };
    std::vector<Hit> hits;
    auto place = [&](const Vec3& p) {
        // Moves the real Bullet object, because contactTest reads the pose and the bounds from it,
        // unlike the sweeps, which take their poses as arguments.
        self->setWorldTransform(Pose(p, kIdentity));
        m.world.updateSingleAabb(self);
    };
    struct SweepHit {
        float fraction;
        Vec3 normal, point;
        Collider* collider;
    };
    auto sweep = [&](const Vec3& from, const Vec3& to, SweepHit& out) {
        if (glm::length(to - from) < 1e-6f) return false;
        SweepCallback cb(ToBt(from), ToBt(to));
        cb.filter = filter;
        m.world.convexSweepTest(shape, Pose(from, kIdentity), Pose(to, kIdentity), cb, 0);
        if (!cb.hasHit() || !cb.hitCollider) return false;
        out.fraction = cb.m_closestHitFraction;
        out.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
        out.point = FromBt(cb.m_hitPointWorld);
        out.collider = cb.hitCollider;
        // Hits are noted in the order they occur, for the report to the behaviours at the end.
        hits.push_back({cb.hitCollider, out.point, out.normal});
        return true;
    };

    // Out of whatever it was left inside (a door that closed on it, a body that moved in).
    for (int i = 0; i < 4; ++i) {
        // Leaving one collider may push the controller into another, so this repeats up to four
        // times and stops once the push is negligible.
        place(pos);
        PenetrationCallback cb;
        cb.filter = filter;
        m.world.contactTest(self, cb);
        if (cb.push.length2() < 1e-10f) break;
        pos += FromBt(cb.push);
    }

    // A surface is walkable when the y of its normal reaches this value. A limit of 45 degrees
    // gives about 0.707; level ground has 1 and a wall 0.
    const float cosSlope = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    const Vec3 horizontal(motion.x, 0, motion.z);
    const bool movesSideways = glm::length(horizontal) > 1e-6f;
    // Steps are climbed only while moving sideways; a controller that stands still is not lifted
    // and set down again.
    const float climb = movesSideways ? std::max(cc.stepOffset, 0.0f) : 0.0f;
    // 1. Up: the step height (to climb steps), and any upward motion.
    float up = climb + std::max(motion.y, 0.0f);
    float rose = 0;
    if (up > 0) {
        SweepHit h;
        if (sweep(pos, pos + Vec3(0, up, 0), h)) {
            // Stops a skin width short of what was hit. With up = 0.5, a hit at fraction 0.4 and a
            // skin of 0.02, it rises 0.18; a hit nearer than the skin gives 0 and not a move
            // backwards.
            rose = std::max(0.0f, h.fraction * up - skin);
            flags |= static_cast<uint32_t>(CollisionFlags::Above);
        } else {
            rose = up;
        }
        pos.y += rose;
    }
    // 2. Sideways, sliding along walls; walkable slopes are climbed.
    if (movesSideways) {
        Vec3 target = pos + horizontal;
        // Each round goes as far as it can and turns the remainder along the surface. Four rounds
        // are enough to slide out of a corner and bound the cost where walls keep sending it back
        // and forth.
        for (int i = 0; i < 4; ++i) {
            const Vec3 d = target - pos;
            const float length = glm::length(d);
            if (length < 1e-5f) break;
            SweepHit h;
            if (!sweep(pos, target, h)) {
                pos = target;
                break;
            }
            pos += d / length * std::max(0.0f, h.fraction * length - skin);
            Vec3 n = h.normal;
            // A face too steep to walk on is treated as an upright wall: its normal is flattened
            // so that sliding cannot carry the controller up it. A walkable slope keeps its normal
            // and so lifts the move.
            if (n.y < cosSlope) {
                flags |= static_cast<uint32_t>(CollisionFlags::Sides);
                const Vec3 flat(n.x, 0, n.z);
                if (glm::length(flat) > 1e-4f) n = glm::normalize(flat);
            }
            Vec3 rest = target - pos;
            // Removes the part of the remainder that goes into the surface. Against a wall with
            // normal (-1, 0, 0), (1, 0, 1) becomes (0, 0, 1). On a slope with normal (-0.6, 0.8,
            // 0), (1, 0, 0) becomes (0.64, 0.48, 0), which climbs.
            rest -= n * glm::dot(rest, n);
            target = pos + rest;
        }
    }
    // 3. Down: back by what the step rose (landing on a step or the floor), and any downward
    // motion. The probe reaches a little further so that ground just under the skin is found.
    const float stepped = std::min(rose, climb);
    const float fall = std::max(-motion.y, 0.0f);
    auto descend = [&](float down) {
        SweepHit h;
        const float probe = down + 2 * skin;
        if (sweep(pos, pos - Vec3(0, probe, 0), h)) {
            // The longer probe finds ground but does not add to the fall. With down = 0.3 and a
            // skin of 0.02 the probe is 0.34: a hit halfway lowers it by 0.17 - 0.02 = 0.15, while
            // one near the end is capped at 0.3 and still counts as ground.
            const float moved = std::min(down, std::max(0.0f, h.fraction * probe - skin));
            pos.y -= moved;
            return std::optional<SweepHit>(h);
        }
        pos.y -= down;
        return std::optional<SweepHit>();
    };
    // With neither a step to undo nor a fall, the ground is not probed and Below is not set, so a
    // caller that needs the flag must pass some downward motion.
    if (stepped + fall > 0) {
        const Vec3 raised = pos;
        std::optional<SweepHit> ground = descend(stepped + fall);
        if (ground && ground->normal.y < cosSlope && stepped > 0) {
            // Landed on an edge or a steep face: the step did not happen. Back to the height it
            // walked at, then fall as asked.
            hits.pop_back();
            // The landing hit was dropped above because that landing is undone, and the behaviours
            // should not hear of it. A fresh descent then covers just the fall that was asked for.
            pos = raised - Vec3(0, stepped, 0);
            ground = fall > 0 ? descend(fall) : std::nullopt;
        }
        if (ground) flags |= static_cast<uint32_t>(CollisionFlags::Below);
    }

    place(pos);
    t.SetPosition(pos - offset);
    // The Bullet object is already in place, so the version is recorded to stop the next sync from
    // treating this as another move.
    cc.syncedVersion_ = t.worldVersion();

    // Tell the controller's behaviours what it ran into, each collider once.
    std::vector<Hit> distinct;
    for (const Hit& h : hits) {
        bool seen = false;
        // The first hit on a collider stands for later ones, so its point and normal are those
        // reported.
        for (const Hit& d : distinct) seen = seen || d.collider == h.collider;
        if (!seen) distinct.push_back(h);
    }
    if (!distinct.empty()) {
        std::vector<Ref<Collider>> refs;
        // Handles are taken for all the colliders before the first callback, since a behaviour may
        // destroy one that is still waiting its turn.
        for (const Hit& h : distinct) refs.emplace_back(h.collider);
        const float length = glm::length(motion);
        for (size_t i = 0; i < distinct.size(); ++i) {
            Collider* other = refs[i].get();
            if (!other) continue;
            ControllerColliderHit hit;
            hit.controller = &cc;
            hit.collider = other;
            hit.rigidbody = other->attachedRigidbody();
            hit.gameObject = &other->gameObject();
            hit.transform = &other->transform();
            hit.point = distinct[i].point;
            hit.normal = distinct[i].normal;
            hit.moveDirection = length > 0 ? motion / length : Vec3(0);
            hit.moveLength = length;
            SendToObject(cc.gameObject(), [&](Behaviour& b) { b.OnControllerColliderHit(hit); });
        }
    }
    return flags;
}

}  // namespace rezo

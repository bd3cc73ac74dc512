#include "engine/physics/trigger_pair_dispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

namespace rezo {
namespace {

// The radius of a ball about the shape's origin that the shape holds (0 for kinds not known here).
btScalar InscribedRadius(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE:
            return static_cast<const btCapsuleShape&>(shape).getRadius();
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return btMin(h.x(), btMin(h.y(), h.z()));
        }
        default:
            return 0;
    }
}

// Whether the box and the other shape share a ball of at least kClearance radius: the ball the
// other shape holds about its origin, cut down to what of it lies inside the box. Two shapes
// that share a ball of radius r overlap by at least 2r whichever way one of them is pushed out.
bool ShareBall(const btBoxShape& box, const btTransform& boxPose, const btCollisionShape& other,
               const btTransform& otherPose) {
    const btScalar clearance = TriggerPairDispatcher::kClearance;
    if (InscribedRadius(other) < clearance) return false;
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btVector3 p = boxPose.invXform(otherPose.getOrigin());
    return h.x() - btFabs(p.x()) >= clearance && h.y() - btFabs(p.y()) >= clearance &&
           h.z() - btFabs(p.z()) >= clearance;
}

bool DeepInside(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    if (sa->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        ShareBall(*static_cast<const btBoxShape*>(sa), a->getWorldTransform(), *sb, b->getWorldTransform())) {
        return true;
    }
    return sb->getShapeType() == BOX_SHAPE_PROXYTYPE &&
           ShareBall(*static_cast<const btBoxShape*>(sb), b->getWorldTransform(), *sa, a->getWorldTransform());
}

}  // namespace

// Bullet's algorithm for a trigger's pair of convex shapes, one of them a box, passed over while
// one shape lies deep inside the box.
class TriggerPairAlgorithm final : public btCollisionAlgorithm {
public:
    TriggerPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* inner)
        : btCollisionAlgorithm(info), inner_(inner) {}
    ~TriggerPairAlgorithm() override {
        inner_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(inner_);
    }
    TriggerPairAlgorithm(const TriggerPairAlgorithm&) = delete;
    TriggerPairAlgorithm& operator=(const TriggerPairAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        auto& dispatcher = *static_cast<TriggerPairDispatcher*>(m_dispatcher);
        // Bullet's algorithm makes its manifold on its first run (or before): always run it once.
        if (manifold_ && DeepInside(body0, body1)) {
            ++dispatcher.shortCuts_;
            manifold_->clearManifold();
            result->setPersistentManifold(manifold_);
            // Any point will do: only its being touching is read.
            const btVector3 at = body1->getWorldTransform().getOrigin();
            result->addContactPoint(btVector3(0, 1, 0), at, -TriggerPairDispatcher::kClearance);
            placed_ = true;
            return;
        }
        ++dispatcher.fullTests_;
        if (placed_) {
            manifold_->clearManifold();
            placed_ = false;
        }
        inner_->processCollision(body0, body1, info, result);
        if (!manifold_ && !looked_) {
            looked_ = true;
            btManifoldArray manifolds;
            inner_->getAllContactManifolds(manifolds);
            if (manifolds.size() == 1) manifold_ = manifolds[0];
        }
    }
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        return inner_->calculateTimeOfImpact(body0, body1, info, result);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { inner_->getAllContactManifolds(manifolds); }

private:
    btCollisionAlgorithm* inner_;
    btPersistentManifold* manifold_ = nullptr;  // the inner algorithm's, once it has one
    bool looked_ = false;
    bool placed_ = false;  // the manifold holds our point, not Bullet's
};

TriggerPairDispatcher::TriggerPairDispatcher(btCollisionConfiguration* config, TriggerTest isTrigger)
    : btCollisionDispatcher(config), isTrigger_(isTrigger) {}

btCollisionAlgorithm* TriggerPairDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                           const btCollisionObjectWrapper* body1,
                                                           btPersistentManifold* sharedManifold,
                                                           ebtDispatcherQueryType queryType) {
    btCollisionAlgorithm* inner = btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, queryType);
    if (!inner || queryType != BT_CONTACT_POINT_ALGORITHMS) return inner;
    if (!isTrigger_(body0->getCollisionObject()) && !isTrigger_(body1->getCollisionObject())) return inner;
    const btCollisionShape* s0 = body0->getCollisionShape();
    const btCollisionShape* s1 = body1->getCollisionShape();
    if (!s0->isConvex() || !s1->isConvex()) return inner;  // a compound's children come here one by one
    if (s0->getShapeType() != BOX_SHAPE_PROXYTYPE && s1->getShapeType() != BOX_SHAPE_PROXYTYPE) return inner;
    btCollisionAlgorithmConstructionInfo info(this, 0);
    info.m_manifold = sharedManifold;
    void* memory = allocateCollisionAlgorithm(sizeof(TriggerPairAlgorithm));
    return new (memory) TriggerPairAlgorithm(info, inner);
}

}  // namespace rezo

#pragma once
// TriggerPairDispatcher: Bullet's collision dispatcher, with a short cut for the pairs of a
// trigger. A trigger only asks "overlapping or not", and most of its pairs that cost anything
// are a shape well inside a box (the player in a room's volume): Bullet's answer there is a
// full penetration depth, worked out every step for nothing. While the two shapes share a ball
// of kClearance radius (the ball one of them holds about its centre lies that far inside the
// box), they overlap beyond doubt, and the pair's contact manifold holds one touching point put
// there directly. Short of that, and for every other pair, Bullet's own algorithm runs as before
// (its manifold emptied of that point first), so that near the surface, where enters and exits
// happen, the answer is Bullet's.

#include <btBulletCollisionCommon.h>

namespace rezo {

class TriggerPairDispatcher final : public btCollisionDispatcher {
public:
    // Whether a Bullet object is a trigger's.
    using TriggerTest = bool (*)(const btCollisionObject*);

    TriggerPairDispatcher(btCollisionConfiguration* config, TriggerTest isTrigger);

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;

    // The radius of the ball two shapes must share for the short cut.
    static constexpr btScalar kClearance = 0.05f;

    // Steps of trigger pairs answered by the short cut, and by Bullet's algorithm.
    long shortCuts() const { return shortCuts_; }
    long fullTests() const { return fullTests_; }

private:
    friend class TriggerPairAlgorithm;
    TriggerTest isTrigger_;
    long shortCuts_ = 0;
    long fullTests_ = 0;
};

}  // namespace rezo

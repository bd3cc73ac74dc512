#include "game/autoplay/beetle_tactic.h"

#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/autoplay/bot_senses.h"
#include "game/bosses/beetle_boss.h"
#include "game/bosses/beetle_weak_point.h"

#include <cmath>
#include <limits>

namespace rezo {
namespace {

using namespace bot;

// The beetle's tail, where its collider is: the one part of it a shot hurts.
Vec3 TailCentre(const BeetleWeakPoint& tail) {
    if (const BoxCollider* box = tail.GetComponent<BoxCollider>()) return tail.transform().TransformPoint(box->center());
    return tail.transform().position();
}

}  // namespace

void BeetleTactic::Plan(const BossFightView& view, FightPlan& plan) {
    auto& beetle = static_cast<BeetleBoss&>(view.boss);
    // The beetle is hurt only through its glowing tail; while the tail is black there is
    // nothing to hit, and the bot only keeps away.
    const BeetleWeakPoint* tail = beetle.weakPoint.get();
    if (tail) plan.aimAt = TailCentre(*tail);
    plan.hold = tail && !tail->isHitable;
    // The orb shows a second before the ray: then, and while the tail is black (its ray
    // comes half a second in), it backs off beyond the ray's reach.
    const GameObject* ray = beetle.ray.get();
    const GameObject* orb = beetle.rayOrb.get();
    const bool rayOn = plan.hold || (ray && ray->activeInHierarchy()) || (orb && orb->activeInHierarchy());
    const Vec3 centre = beetle.transform().position();
    // Found once the floor's navigation is up (looked for again while none is found).
    if (!searched_ || (safeSpots_.empty() && view.frame % 30 == 0)) FindSafeSpots(centre);
    plan.threats.push_back({centre, Vec3(0, 0, 0), kKeep, false});
    plan.evadeKeep = kKeep;
    if (const Vec3* spot = NearestSafeSpot(view.me)) {
        // It fights near a spot beyond the ray's reach, and stands in it while the ray
        // is on; on the way there it rides the ray out dash after dash, each a moment
        // in which nothing hurts it.
        plan.anchor = {*spot, kSpotRadius, 1.0f};
        plan.shelter = *spot;
        plan.sheltering = rayOn;
    } else {
        plan.evade = rayOn;
    }
}

void BeetleTactic::FindSafeSpots(const Vec3& centre) {
    searched_ = true;
    safeSpots_.clear();
    for (float radius : {kRayReach + 0.3f, kRayReach + 0.8f, kRayReach + 1.5f}) {
        for (int k = 0; k < 72; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / 72;
            const Vec3 p = centre + Vec3(std::cos(a), 0, std::sin(a)) * radius;
            NavMeshHit hit;
            if (!Standable(p) || Physics::Linecast(centre, p, Walls())) continue;
            // The walkable spot nearest, if still out of the ray's reach (the spot itself where
            // no navigation was baked).
            if (!NavMesh::SamplePosition(p, hit, 1.5f)) hit.position = p;
            if (FlatDistance(hit.position, centre) > kRayReach) safeSpots_.push_back(hit.position);
        }
    }
}

const Vec3* BeetleTactic::NearestSafeSpot(const Vec3& me) const {
    const Vec3* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Vec3& p : safeSpots_) {
        if (const float d = FlatDistance(p, me); d < bestDistance) {
            bestDistance = d;
            best = &p;
        }
    }
    return best;
}

std::unique_ptr<BossTactic> MakeBeetleTactic() { return std::make_unique<BeetleTactic>(); }

}  // namespace rezo

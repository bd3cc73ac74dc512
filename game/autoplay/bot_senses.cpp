/*
 * Measures distances on the ground plane, with height dropped, and probes the physics world for
 * whether a body can stand at a point: clear of hazards, with ground beneath that shows no
 * warning.
 */
#include "game/autoplay/bot_senses.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"

#include <cmath>

namespace rezo::bot {

Vec2 Flat(const Vec3& v) { return Vec2(v.x, v.z); }

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A vector of length 1e-4 or less gives zero, which avoids dividing by nothing.
Vec2 Unit(Vec2 v) {
    const float l = Length(v);
    return l > 1e-4f ? v / l : Vec2(0, 0);
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float FlatDistance(const Vec3& a, const Vec3& b) { return Length(Flat(a - b)); }

const LayerMask& Walls() {
    static const LayerMask walls = LayerMask::GetMask("Wall");
    return walls;
}

bool Hazardous(const Vec3& p) {
    static const LayerMask hazards = LayerMask::GetMask("Hazard");
    // Where a body stands there: its feet and its chest (a ray sweeps at that height).
    const Vec3 feet(p.x, p.y - 0.4f, p.z), chest(p.x, p.y + 0.7f, p.z);
    // The spheres meet at p.y + 0.2 and together span p.y - 1.0 to p.y + 1.2.
    return Physics::CheckSphere(feet, 0.6f, hazards) || Physics::CheckSphere(chest, 0.5f, hazards);
}

bool Standable(const Vec3& p) {
    static const LayerMask ground = LayerMask::GetMask("Ground");
    if (Hazardous(p)) return false;
    RaycastHit hit;
    // Starting 1.5 up and reaching 4 down, this accepts ground from 1.5 above p to 2.5 below it.
    if (!Physics::Raycast(p + Vec3(0, 1.5f, 0), Vec3(0, -1, 0), hit, 4.0f, ground)) return false;
    const GameObject* floor = hit.gameObject();
    if (!floor) return true;
    // Looks at direct children only.
    for (int i = 0; i < static_cast<int>(floor->transform().childCount()); ++i) {
        const GameObject& child = floor->transform().GetChild(i)->gameObject();
        if (child.activeSelf() && child.name() == "Warning") return false;
    }
    return true;
}

}  // namespace rezo::bot

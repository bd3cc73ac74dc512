/*
 * Implements the engine's rotation, vector and matrix arithmetic as stateless free functions over
 * GLM types. The rotation functions build on each other: Euler multiplies three AngleAxis turns,
 * EulerAngles takes such a product apart, and the quaternion RotateTowards measures with Angle and
 * steps with SlerpUnclamped. Directions go through Normalized, which turns a vector too short to
 * have one into zero, and AngleAxis and LookRotation answer that zero with the identity. Angles
 * are in degrees, except in the Vec3 RotateTowards, which takes radians.
 */
#include "engine/math/vector_math.h"

#include "engine/math/mathf.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

// Below this length a vector has no usable direction.
constexpr float kTinyLength = 1e-5f;

// Any unit vector perpendicular to the unit vector d.
Vec3 AnyPerpendicular(const Vec3& d) {
    // Up serves unless d is itself nearly vertical, where the cross product would shrink towards
    // zero and not normalise well.
    const Vec3 other = std::fabs(d.y) < 0.9f ? Dir3::up : Dir3::right;
    return glm::normalize(glm::cross(other, d));
}

float WrapDegrees(float degrees) { return Mathf::Repeat(degrees, 360.0f); }

}  // namespace

// --- Rotations --------------------------------------------------------------------------------

Quat Euler(const Vec3& degrees) {
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // EulerAngles relies on this order.
    return AngleAxis(degrees.y, Dir3::up) * AngleAxis(degrees.x, Dir3::right) *
           AngleAxis(degrees.z, Dir3::forward);
}

Vec3 EulerAngles(const Quat& q) {
    // Columns of R = yaw * pitch * roll: forward = (cos p sin y, -sin p, cos p cos y), and the
    // y components of right and up are cos p sin r and cos p cos r.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const Vec3& right = m[0];
    const Vec3& up = m[1];
    const Vec3& fwd = m[2];
    const float cosPitch = std::sqrt(fwd.x * fwd.x + fwd.z * fwd.z);
    const float pitch = std::atan2(-fwd.y, cosPitch);
    float yaw, roll;
    if (cosPitch > kTinyLength) {
        yaw = std::atan2(fwd.x, fwd.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: keep it all in yaw.
        yaw = std::atan2(-right.z, right.x);
        roll = 0.0f;
    }
    // Pitch comes out of atan2 within -90..90, so other angles may return for the same rotation:
    // Euler(100, 0, 0) reads back as about (80, 180, 180). Wrapping turns -10 into 350.
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = Normalized(axis);
    if (n == Vec3(0)) return kIdentity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

// Up is only a hint: right is built from it, then the true up from forward and right, so the three
// axes are perpendicular even when the given up leans.
Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    if (f == Vec3(0)) return kIdentity;
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) {
        // Up gives no roll reference. Straight up or down, take the up a pitch of -+90 would have.
        const Vec3 alt = std::fabs(f.y) < 0.99f ? Dir3::up : (f.y > 0 ? Dir3::back : Dir3::forward);
        // For straight up, back x up gives (1, 0, 0), and for straight down, forward x down gives
        // the same, so right stays on +x.
        r = glm::cross(alt, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below from seeing zero. With 90 degrees to go and maxDegrees 30, t
    // is 1/3; a negative maxDegrees gives a negative t and turns away.
    if (angle <= 0.0f) return to;
    const float t = maxDegrees / angle;
    if (t >= 1.0f) return to;
    return SlerpUnclamped(from, to, t);
}

float Angle(const Quat& a, const Quat& b) {
    // The half-angle from atan2 stays precise for tiny turns, where acos of the dot product does not.
    const Quat d = glm::inverse(a) * b;
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Taking |w| treats q and -q as the same rotation, so the result stays within 0..180.
    return 2.0f * std::atan2(s, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    float d = glm::dot(a, b);
    Quat end = b;
    if (d < 0.0f) {  // q and -q are the same rotation; go the short way
        end = -b;
        d = -d;
    }
    // Within about 3.6 degrees of rotation sinTheta nears zero, so a normalised straight blend
    // replaces the division.
    if (d > 0.9995f) return glm::normalize(a * (1.0f - t) + end * t);
    const float theta = std::acos(std::min(d, 1.0f));
    const float sinTheta = std::sin(theta);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1; halfway through a 90-degree turn
    // both are about 0.54.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(a * wa + end * wb);
}

// Blends straight and renormalises, so it follows Slerp's path but not at an even turning speed.
Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    const Quat end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + end * t);
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

// --- Vec3 -------------------------------------------------------------------------------------

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    const Vec3 diff = target - current;
    const float dist = glm::length(diff);
    // The zero check matters for a negative step, which would otherwise divide by a zero distance.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + diff * (maxDistanceDelta / dist);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    // The same spring as Mathf::SmoothDamp, with the speed cap on the vector's length.
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // With maxSpeed 10 and smoothTime 0.5 the spring sees a gap of at most 5, shortened along its
    // own direction.
    const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vec3 pulledTarget = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = pulledTarget + (change + temp) * decay;

    // A positive dot product means the step went past the target, so it stops there with no
    // leftover velocity.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vec3(0);
    }
    return output;
}

// Turns the direction and changes the length separately, each with its own limit. A vector too
// short to have a direction is moved in a straight line instead.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float curLen = glm::length(current);
    const float targetLen = glm::length(target);
    if (curLen <= kTinyLength || targetLen <= kTinyLength) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vec3 curDir = current / curLen;
    const Vec3 targetDir = target / targetLen;
    const Vec3 cross = glm::cross(curDir, targetDir);
    const float crossLen = glm::length(cross);
    const float angle = std::atan2(crossLen, glm::dot(curDir, targetDir));
    const float newLen = Mathf::MoveTowards(curLen, targetLen, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta) {
        if (newLen == targetLen) return target;
        return targetDir * newLen;
    }
    // A negative step turns away, but no further than the opposite direction.
    const float step = std::max(maxRadiansDelta, angle - Mathf::PI);
    // Parallel or opposite directions give no cross product to turn about, and any perpendicular
    // axis will do.
    const Vec3 axis = crossLen > 1e-6f ? cross / crossLen : AnyPerpendicular(curDir);
    const Vec3 dir = glm::angleAxis(step, axis) * curDir;
    return glm::normalize(dir) * newLen;
}

float Angle(const Vec3& from, const Vec3& to) {
    // Both atan2 arguments scale with the two lengths, so the inputs needn't be normalised.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Mathf::Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    // Forward to right about up is +90, since their cross product points up.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    const float sqr = glm::dot(onNormal, onNormal);
    if (sqr < 1e-12f) return Vec3(0);
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (0, 2, 0) gives
    // (0, 4, 0).
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

// The normal must have length 1: (1, -1, 0) off (0, 1, 0) becomes (1, 1, 0).
Vec3 Reflect(const Vec3& inDirection, const Vec3& normal) {
    return inDirection - 2.0f * glm::dot(normal, inDirection) * normal;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float sqr = glm::dot(v, v);
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(b - a); }
float Magnitude(const Vec3& v) { return glm::length(v); }
float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }

Vec3 Normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len > kTinyLength ? v / len : Vec3(0);
}

Vec3 Scale(const Vec3& a, const Vec3& b) { return a * b; }

// --- Vec2 -------------------------------------------------------------------------------------

Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta) {
    const Vec2 diff = target - current;
    const float dist = glm::length(diff);
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + diff * (maxDistanceDelta / dist);
}

Vec2 ClampMagnitude(const Vec2& v, float maxLength) {
    const float sqr = glm::dot(v, v);
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

Vec2 Normalized(const Vec2& v) {
    const float len = glm::length(v);
    return len > kTinyLength ? v / len : Vec2(0);
}

float Distance(const Vec2& a, const Vec2& b) { return glm::length(b - a); }
float Magnitude(const Vec2& v) { return glm::length(v); }
float SqrMagnitude(const Vec2& v) { return glm::dot(v, v); }

float Angle(const Vec2& from, const Vec2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), glm::dot(from, to)) * Mathf::Rad2Deg;
}

// --- Matrices ---------------------------------------------------------------------------------

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns makes scale act before rotation, and the position is added
    // last: unrotated, with scale 2 and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0,
    // 0).
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace rezo

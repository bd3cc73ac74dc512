#pragma once
// Vector, rotation and matrix helpers in the world's conventions: x right, y up, z forward
// (left-handed), angles in degrees unless a name says radians. A yaw of +90 degrees turns +z onto
// +x; Euler angles apply roll (z), then pitch (x), then yaw (y): Euler(e) = yaw * pitch * roll.

#include "engine/math/types.h"

namespace rezo {

// --- Rotations --------------------------------------------------------------------------------

// The rotation by the Euler angles (degrees): roll about z, then pitch about x, then yaw about y.
Quat Euler(const Vec3& degrees);
// The Euler angles (degrees, each in [0, 360)) of a rotation; Euler(EulerAngles(q)) turns like q.
// At pitch +-90 the roll is folded into the yaw and reported as 0.
Vec3 EulerAngles(const Quat& q);
// The turn of `degrees` about `axis` (need not be normalised; a zero axis gives the identity).
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation whose +z points along forward and whose +y leans towards up. A zero forward gives
// the identity; an up parallel to forward is replaced by another axis.
Quat LookRotation(const Vec3& forward, const Vec3& up = Dir3::up);
// Turns from towards to by at most maxDegrees, landing on to exactly once within reach.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// The angle (degrees, 0..180) of the smallest turn that takes a onto b.
float Angle(const Quat& a, const Quat& b);
// Spherical interpolation along the shorter arc; t is clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation along the shorter arc; t is clamped to 0..1. Cheaper than Slerp,
// with uneven speed.
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat Inverse(const Quat& q);

// --- Vec3 -------------------------------------------------------------------------------------

// Interpolates from a to b; t is clamped to 0..1.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
// Steps current towards target by at most maxDistanceDelta, landing on target exactly.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
// Eases current towards target like a critically damped spring reaching it in about smoothTime
// seconds, without overshooting it. velocity is the caller's state between calls; maxSpeed caps the
// speed (Mathf::Infinity for none); deltaTime is the frame's time step.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);
// Turns current's direction towards target's by at most maxRadiansDelta and moves its length
// towards target's by at most maxMagnitudeDelta. Lands on target exactly once within reach.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadiansDelta, float maxMagnitudeDelta);
// The unsigned angle between two directions, degrees 0..180; 0 if either is zero.
float Angle(const Vec3& from, const Vec3& to);
// Angle(from, to) signed by the turn about axis: positive when a positive AngleAxis about axis
// turns from towards to (forward to right about up is +90).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// v without its component along planeNormal (need not be normalised).
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
// The component of v along onNormal (need not be normalised); zero for a zero onNormal.
Vec3 Project(const Vec3& v, const Vec3& onNormal);
// inDirection bounced off a surface with the given unit normal.
Vec3 Reflect(const Vec3& inDirection, const Vec3& normal);
// v shortened to at most maxLength.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
// v scaled to length 1; a zero or tiny vector (length <= 1e-5) gives zero rather than NaN.
Vec3 Normalized(const Vec3& v);
// Componentwise product.
Vec3 Scale(const Vec3& a, const Vec3& b);

// --- Vec2 -------------------------------------------------------------------------------------

Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t);
Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta);
Vec2 ClampMagnitude(const Vec2& v, float maxLength);
Vec2 Normalized(const Vec2& v);
float Distance(const Vec2& a, const Vec2& b);
float Magnitude(const Vec2& v);
float SqrMagnitude(const Vec2& v);
// The unsigned angle between two directions, degrees 0..180; 0 if either is zero.
float Angle(const Vec2& from, const Vec2& to);

// --- Matrices ---------------------------------------------------------------------------------

// The local-to-parent matrix: scale first, then rotate, then translate.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace rezo

#pragma once
// Value types of the engine: vectors, quaternions, matrices and colours on GLM.
// World axes: x right, y up, z forward (left-handed); angles in degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rezo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The named directions of the world axes.
namespace Dir3 {
inline const Vec3 up{0, 1, 0};
inline const Vec3 down{0, -1, 0};
inline const Vec3 right{1, 0, 0};
inline const Vec3 left{-1, 0, 0};
inline const Vec3 forward{0, 0, 1};
inline const Vec3 back{0, 0, -1};
}  // namespace Dir3

// The rotation that turns nothing (GLM's quaternion is stored w, x, y, z).
inline const Quat kIdentity{1, 0, 0, 0};

// An RGBA colour, floats 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, clear;

    bool operator==(const Color&) const = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
};
inline const Color Color::white{1, 1, 1, 1};
inline const Color Color::black{0, 0, 0, 1};
inline const Color Color::red{1, 0, 0, 1};
inline const Color Color::green{0, 1, 0, 1};
inline const Color Color::blue{0, 0, 1, 1};
inline const Color Color::yellow{1, 0.92f, 0.016f, 1};
inline const Color Color::cyan{0, 1, 1, 1};
inline const Color Color::magenta{1, 0, 1, 1};
inline const Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline const Color Color::clear{0, 0, 0, 0};

}  // namespace rezo

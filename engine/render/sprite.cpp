/*
 * Describes pictures as lists of shapes and turns them into pixels by distance. Sample blends a
 * sprite's shapes in list order, the first at the back, taking coverage from Distance or EdgeGlow,
 * and Rasterize calls it once per pixel. The helpers below fill in single shapes and wrap them in
 * shared, constant sprites. The radius field changes meaning with the kind: corner radius, line or
 * ring thickness, or depth of glow.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length counts as the point a, which avoids dividing by zero.
    const float t = len2 > 0 ? Saturate(glm::dot(p - a, ab) / len2) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Signed distance (negative inside) from a point to a shape, in pixels.
float Distance(const SpriteShape& s, Vec2 p) {
    switch (s.kind) {
        case SpriteShape::Kind::RoundedRect: {
            const Vec2 half = s.size * 0.5f;
            // Capped at half the shorter side: a 100 by 20 rectangle with radius 30 gets 10 and
            // becomes a pill.
            const float r = std::min({s.radius, half.x, half.y});
            const Vec2 q = glm::abs(p - s.center) - (half - Vec2(r));
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case SpriteShape::Kind::Circle:
            return glm::length(p - s.center) - s.size.x * 0.5f;
        case SpriteShape::Kind::Ring: {
            // The band lies inside the diameter: diameter 20 and thickness 4 put its middle at 8,
            // so it covers 6 to 10.
            const float mid = s.size.x * 0.5f - s.radius * 0.5f;
            return std::fabs(glm::length(p - s.center) - mid) - s.radius * 0.5f;
        }
        case SpriteShape::Kind::Capsule:
            return SegmentDistance(p, s.a, s.b) - s.radius * 0.5f;
        case SpriteShape::Kind::EdgeGlow: {
            const Vec2 q = glm::abs(p - s.center) - s.size * 0.5f;
            // Not the true distance beyond a corner, but EdgeGlow needs only its sign.
            return std::max(q.x, q.y);
        }
        case SpriteShape::Kind::Triangle: {
            const float d = std::min(
                {SegmentDistance(p, s.a, s.b), SegmentDistance(p, s.b, s.c), SegmentDistance(p, s.c, s.a)});
            auto side = [](Vec2 p0, Vec2 p1, Vec2 q) {
                return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
            };
            const float e0 = side(s.a, s.b, p), e1 = side(s.b, s.c, p), e2 = side(s.c, s.a, p);
            // Inside means on the same side of all three edges; taking either sign lets the
            // corners run in either direction.
            const bool inside = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
            return inside ? -d : d;
        }
    }
    // Far enough away that a kind not handled above gets no coverage.
    return 1e9f;
}

// How strongly an edge glow covers a point: full at the rectangle's edges, fading to nothing
// `radius` inside them, stronger in the corners where two edges meet.
float EdgeGlow(const SpriteShape& s, Vec2 p) {
    // A radius of zero or less must leave here, before the divisions by it.
    if (Distance(s, p) > 0 || s.radius <= 0) return 0;
    const Vec2 inside = s.size * 0.5f - glm::abs(p - s.center);
    const float ex = 1 - Saturate(inside.x / s.radius), ey = 1 - Saturate(inside.y / s.radius);
    // Joins the two edges like overlapping layers: 0.5 from one edge alone gives 0.25, and 0.5
    // from both gives 1 - 0.75 * 0.75 = 0.4375.
    const float edge = 1 - (1 - ex * ex) * (1 - ey * ey);
    return edge;
}

SpriteRef Make(Sprite sprite) { return std::make_shared<const Sprite>(std::move(sprite)); }

}  // namespace

Color Sprite::Sample(Vec2 p) const {
    // A sprite without shapes is solid white, not empty.
    if (shapes.empty()) return Color::white;
    Color out = Color::clear;
    for (const SpriteShape& s : shapes) {
        // A one-pixel ramp across the edge gives the antialiasing.
        const float coverage = (s.kind == SpriteShape::Kind::EdgeGlow ? EdgeGlow(s, p) : Saturate(0.5f - Distance(s, p))) *
                               s.color.a;
        if (coverage <= 0) continue;
        // Colours are kept unmultiplied by alpha, hence the division by the new alpha. Red at 0.5
        // over opaque blue gives alpha 1, red 0.5 and blue 0.5.
        const float a = coverage + out.a * (1 - coverage);
        if (a <= 0) continue;
        out.r = (s.color.r * coverage + out.r * out.a * (1 - coverage)) / a;
        out.g = (s.color.g * coverage + out.g * out.a * (1 - coverage)) / a;
        out.b = (s.color.b * coverage + out.b * out.a * (1 - coverage)) / a;
        out.a = a;
    }
    return out;
}

std::vector<uint8_t> Sprite::Rasterize(int width, int height) const {
    // A negative side counts as 0, giving an empty result that the loops never touch.
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0)) *
                                static_cast<size_t>(std::max(height, 0)) * 4);
    const Vec2 scale(size.x / static_cast<float>(std::max(width, 1)),
                     size.y / static_cast<float>(std::max(height, 1)));
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Saturate(v) * 255.0f)); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres: a sprite 64 wide drawn 32 wide has scale 2, so pixel 0
            // reads at 1.
            const Color c = Sample(
                Vec2((static_cast<float>(x) + 0.5f) * scale.x, (static_cast<float>(y) + 0.5f) * scale.y));
            uint8_t* px =
                &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            px[0] = byte(c.r);
            px[1] = byte(c.g);
            px[2] = byte(c.b);
            px[3] = byte(c.a);
        }
    }
    return pixels;
}

namespace SpriteShapes {

// Sets no kind, so it relies on the default being the rounded rectangle.
SpriteShape Rect(Vec2 center, Vec2 size, float radius, Color color) {
    return {.center = center, .size = size, .radius = radius, .color = color};
}

SpriteShape Disc(Vec2 center, float diameter, Color color) {
    return {.kind = SpriteShape::Kind::Circle, .center = center, .size = Vec2(diameter), .color = color};
}

SpriteShape Ring(Vec2 center, float diameter, float thickness, Color color) {
    return {.kind = SpriteShape::Kind::Ring, .center = center, .size = Vec2(diameter), .radius = thickness, .color = color};
}

SpriteShape Tri(Vec2 a, Vec2 b, Vec2 c, Color color) {
    return {.kind = SpriteShape::Kind::Triangle, .a = a, .b = b, .c = c, .color = color};
}

SpriteShape Line(Vec2 a, Vec2 b, float thickness, Color color) {
    return {.kind = SpriteShape::Kind::Capsule, .radius = thickness, .a = a, .b = b, .color = color};
}

}  // namespace SpriteShapes

namespace Sprites {

SpriteRef RoundedRect(Vec2 size, float radius, Color color) {
    Sprite s;
    s.name = "RoundedRect";
    s.size = size;
    s.shapes.push_back(SpriteShapes::Rect(size * 0.5f, size, radius, color));
    // One more than the radius, so the corner's curve lies wholly within the border.
    s.border = Vec4(radius + 1);
    return Make(std::move(s));
}

SpriteRef Vignette(Vec2 size, float depth, Color color) {
    Sprite s;
    s.name = "Vignette";
    s.size = size;
    SpriteShape glow = SpriteShapes::Rect(size * 0.5f, size, depth, color);
    // Rect has already stored the depth as the radius, which EdgeGlow reads as how far the glow
    // reaches inwards.
    glow.kind = SpriteShape::Kind::EdgeGlow;
    s.shapes.push_back(glow);
    return Make(std::move(s));
}

SpriteRef Circle(float diameter, Color color) {
    Sprite s;
    s.name = "Circle";
    s.size = Vec2(diameter);
    s.shapes.push_back(SpriteShapes::Disc(Vec2(diameter * 0.5f), diameter, color));
    return Make(std::move(s));
}

SpriteRef Ring(float diameter, float thickness, Color color) {
    Sprite s;
    s.name = "Ring";
    s.size = Vec2(diameter);
    s.shapes.push_back(SpriteShapes::Ring(Vec2(diameter * 0.5f), diameter, thickness, color));
    return Make(std::move(s));
}

}  // namespace Sprites

}  // namespace rezo

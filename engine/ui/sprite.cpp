/*
 * Builds pictures from geometric shapes and turns them into pixels without any image data. The
 * functions in Sprites fill a shape list and hand it to Make, which freezes it as a shared
 * constant sprite. Rasterize then asks Sample for the colour at each output pixel's centre. Sample
 * goes through the shapes in order, turns each one's signed distance, or the glow's falloff, into
 * a coverage and blends it over what is already there.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Projects p on the line through a and b and clamps the result to the segment, so points past an
// end measure to that end. A segment of zero length takes t = 0, which avoids dividing by zero and
// gives the distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? Saturate(glm::dot(p - a, ab) / len2) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Signed distance (negative inside) from a point to a shape, in pixels.
float Distance(const SpriteShape& s, Vec2 p) {
    switch (s.kind) {
        case SpriteShape::Kind::RoundedRect: {
            const Vec2 half = s.size * 0.5f;
            // The corner radius is capped at half the shorter side: a 20 by 10 rectangle with
            // radius 8 gets 5 and becomes a pill.
            const float r = std::min({s.radius, half.x, half.y});
            // q is measured from the rectangle shrunk by r; subtracting r at the end grows it back
            // with round corners. The length term counts outside the shrunk rectangle, the min
            // term inside. With half size (10, 5) and r = 2, the centre has q = (-8, -3) and so
            // distance -3 - 2 = -5, the way to the nearest edge.
            const Vec2 q = glm::abs(p - s.center) - (half - Vec2(r));
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case SpriteShape::Kind::Circle:
            return glm::length(p - s.center) - s.size.x * 0.5f;
        case SpriteShape::Kind::Ring: {
            // The centre line of the band, set in by half the thickness so that the outer edge
            // keeps the full diameter. Diameter 22 and thickness 5 give 8.5, a band from 6 to 11.
            const float mid = s.size.x * 0.5f - s.radius * 0.5f;
            return std::fabs(glm::length(p - s.center) - mid) - s.radius * 0.5f;
        }
        case SpriteShape::Kind::Capsule:
            return SegmentDistance(p, s.a, s.b) - s.radius * 0.5f;
        case SpriteShape::Kind::EdgeGlow: {
            // Past a corner this is less than the true distance, which is enough because EdgeGlow
            // uses only its sign.
            const Vec2 q = glm::abs(p - s.center) - s.size * 0.5f;
            return std::max(q.x, q.y);
        }
        case SpriteShape::Kind::Triangle: {
            const float d = std::min(
                {SegmentDistance(p, s.a, s.b), SegmentDistance(p, s.b, s.c), SegmentDistance(p, s.c, s.a)});
            auto side = [](Vec2 p0, Vec2 p1, Vec2 q) {
                return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
            };
            const float e0 = side(s.a, s.b, p), e1 = side(s.b, s.c, p), e2 = side(s.c, s.a, p);
            // Either sign is accepted as long as all three agree, so corners may be listed
            // clockwise or counterclockwise. The icons below use both.
            const bool inside = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
            return inside ? -d : d;
        }
    }
    // A value far outside, so a kind that no case handles gets no coverage.
    return 1e9f;
}

// How strongly an edge glow covers a point: full at the rectangle's edges, fading to nothing
// `radius` inside them, stronger in the corners where two edges meet.
float EdgeGlow(const SpriteShape& s, Vec2 p) {
    // Also keeps a depth of zero away from the divisions below.
    if (Distance(s, p) > 0 || s.radius <= 0) return 0;
    const Vec2 inside = s.size * 0.5f - glm::abs(p - s.center);
    // Each term is 1 at its pair of edges and falls to 0 at the glow's depth. Squaring softens the
    // fade, and the product form joins both directions without passing 1: 0.5 in one direction
    // gives 0.25, 0.5 in both gives 0.4375.
    const float ex = 1 - Saturate(inside.x / s.radius), ey = 1 - Saturate(inside.y / s.radius);
    const float edge = 1 - (1 - ex * ex) * (1 - ey * ey);
    return edge;
}

SpriteRef Make(Sprite sprite) { return std::make_shared<const Sprite>(std::move(sprite)); }

SpriteShape Rect(Vec2 center, Vec2 size, float radius) {
    SpriteShape s;
    s.center = center;
    s.size = size;
    s.radius = radius;
    return s;
}

SpriteShape Tri(Vec2 a, Vec2 b, Vec2 c) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Triangle;
    s.a = a;
    s.b = b;
    s.c = c;
    return s;
}

// The thickness goes into radius, and the round ends reach half of it beyond a and b.
SpriteShape Line(Vec2 a, Vec2 b, float thickness) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = thickness;
    return s;
}

SpriteShape Disc(Vec2 center, float diameter, SpriteShape::Kind kind = SpriteShape::Kind::Circle,
                 float thickness = 0) {
    SpriteShape s;
    s.kind = kind;
    s.center = center;
    s.size = Vec2(diameter);
    s.radius = thickness;
    return s;
}

// Shape coordinates passed here are in a 64 by 64 square with y up, so a larger y is higher in the
// picture.
SpriteRef Icon(std::string name, std::vector<SpriteShape> shapes) {
    Sprite s;
    s.name = std::move(name);
    s.size = {64, 64};
    s.shapes = std::move(shapes);
    return Make(std::move(s));
}

}  // namespace

Color Sprite::Sample(Vec2 p) const {
    if (shapes.empty()) return Color::white;
    Color out = Color::clear;
    // Coverage is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside.
    // These are sprite pixels, so rasterizing at twice the size spreads the ramp over two output
    // pixels.
    for (const SpriteShape& s : shapes) {
        // A one-pixel ramp across the edge gives the antialiasing.
        const float coverage = (s.kind == SpriteShape::Kind::EdgeGlow ? EdgeGlow(s, p) : Saturate(0.5f - Distance(s, p))) *
                               s.color.a;
        if (coverage <= 0) continue;
        // Source-over blending with colours that are not premultiplied, hence the division by the
        // new alpha below. Coverage 0.5 over an alpha of 0.5 gives 0.75.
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
    // A negative width or height counts as 0 and yields an empty buffer. Widening to size_t before
    // multiplying keeps large sizes from overflowing int.
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0)) *
                                static_cast<size_t>(std::max(height, 0)) * 4);
    const Vec2 scale(size.x / static_cast<float>(std::max(width, 1)),
                     size.y / static_cast<float>(std::max(height, 1)));
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Saturate(v) * 255.0f)); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Adding 0.5 samples at pixel centres: a 64 pixel sprite drawn at 32 takes its first
            // sample at (1, 1).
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

namespace Sprites {

SpriteRef RoundedRect(Vec2 size, float radius, Color color) {
    Sprite s;
    s.name = "RoundedRect";
    s.size = size;
    SpriteShape r = Rect(size * 0.5f, size, radius);
    r.color = color;
    s.shapes.push_back(r);
    // One pixel more than the radius keeps the whole corner curve out of the part that stretches.
    // If the radius was capped in Distance, the border still uses the value passed in.
    s.border = Vec4(radius + 1);
    return Make(std::move(s));
}

SpriteRef Vignette(Vec2 size, float depth, Color color) {
    Sprite s;
    s.name = "Vignette";
    s.size = size;
    SpriteShape glow = Rect(size * 0.5f, size, depth);
    // Rect has put the depth into radius, which this kind reads as the reach of the glow.
    glow.kind = SpriteShape::Kind::EdgeGlow;
    glow.color = color;
    s.shapes.push_back(glow);
    return Make(std::move(s));
}

SpriteRef Circle(float diameter, Color color) {
    Sprite s;
    s.name = "Circle";
    s.size = Vec2(diameter);
    SpriteShape c = Disc(Vec2(diameter * 0.5f), diameter);
    c.color = color;
    s.shapes.push_back(c);
    return Make(std::move(s));
}

SpriteRef Ring(float diameter, float thickness, Color color) {
    Sprite s;
    s.name = "Ring";
    s.size = Vec2(diameter);
    SpriteShape c = Disc(Vec2(diameter * 0.5f), diameter, SpriteShape::Kind::Ring, thickness);
    c.color = color;
    s.shapes.push_back(c);
    return Make(std::move(s));
}

SpriteRef PauseIcon() { return Icon("Pause", {Rect({22, 32}, {12, 40}, 3), Rect({42, 32}, {12, 40}, 3)}); }

SpriteRef PlayIcon() { return Icon("Play", {Tri({18, 10}, {18, 54}, {52, 32})}); }

SpriteRef DashIcon() {
    return Icon("Dash", {Tri({30, 12}, {30, 52}, {56, 32}), Line({8, 22}, {24, 22}, 6),
                         Line({4, 32}, {24, 32}, 6), Line({8, 42}, {24, 42}, 6)});
}

SpriteRef SwordIcon() {
    return Icon("Sword", {Line({18, 18}, {50, 50}, 8), Line({12, 28}, {28, 12}, 6),
                          Line({10, 10}, {16, 16}, 6), Tri({46, 54}, {54, 46}, {58, 58})});
}

// Three panels, each split along a diagonal into two triangles. The gaps at x 24 to 26 and 40 to
// 42 show as folds.
SpriteRef MapIcon() {
    return Icon("Map", {Tri({8, 14}, {24, 20}, {24, 56}), Tri({8, 14}, {8, 50}, {24, 56}),
                        Tri({26, 20}, {40, 14}, {40, 50}), Tri({26, 20}, {26, 56}, {40, 50}),
                        Tri({42, 14}, {56, 20}, {56, 56}), Tri({42, 14}, {42, 50}, {56, 56})});
}

SpriteRef CameraIcon() {
    // A body outline, the viewfinder bump and the lens ring.
    return Icon("Camera", {Line({9, 14}, {55, 14}, 5), Line({9, 46}, {55, 46}, 5), Line({9, 14}, {9, 46}, 5),
                           Line({55, 14}, {55, 46}, 5), Rect({22, 50}, {14, 8}, 2),
                           Disc({32, 30}, 22, SpriteShape::Kind::Ring, 5), Disc({32, 30}, 6)});
}

// Two overlapping discs form the lobes, and the triangle points down to (32, 8).
SpriteRef HeartIcon() {
    return Icon("Heart", {Disc({22, 40}, 26), Disc({42, 40}, 26), Tri({10, 34}, {54, 34}, {32, 8})});
}

}  // namespace Sprites

}  // namespace rezo

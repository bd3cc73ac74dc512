#pragma once
// Sprite: a 2-D image the interface and the sprite renderer draw (icons, panels). The game has no
// image files: its sprites are drawn from shapes; a sprite is shared, read-only content.
// Shapes are laid out in the sprite's own pixels (origin at the bottom-left, y up) and painted in
// order, later ones over earlier ones; `Rasterize` turns them into antialiased RGBA pixels.

#include "engine/math/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rezo {

// One filled shape of a sprite.
struct SpriteShape {
    // EdgeGlow fills the rectangle with a glow that is full at its edges and fades out within
    // `radius` of them (a screen-edge vignette).
    enum class Kind { RoundedRect, Circle, Ring, Triangle, Capsule, EdgeGlow };
    Kind kind = Kind::RoundedRect;
    Vec2 center{0, 0};               // RoundedRect, Circle, Ring, EdgeGlow
    Vec2 size{0, 0};                 // RoundedRect, EdgeGlow: width and height; Circle, Ring: diameter in x
    float radius = 0;                // RoundedRect: corner radius; Ring and Capsule: line thickness;
                                     // EdgeGlow: the depth of the glow
    Vec2 a{0, 0}, b{0, 0}, c{0, 0};  // Triangle corners; Capsule ends (a, b)
    Color color = Color::white;
};

// A picture made of shapes, with a tint and a border for sliced drawing.
struct Sprite {
    std::string name;
    Vec2 size{64, 64};
    Color tint = Color::white;
    std::vector<SpriteShape> shapes;
    // Left, bottom, right, top insets (pixels) kept unstretched when the sprite is drawn sliced.
    Vec4 border{0, 0, 0, 0};

    // The shapes as RGBA8 pixels of width × height (the sprite's size scaled to fit), rows from
    // the bottom; a sprite without shapes is plain white.
    std::vector<uint8_t> Rasterize(int width, int height) const;
    // Coverage 0..1 and colour of the painted shapes at a point of the sprite's pixels.
    Color Sample(Vec2 point) const;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// The shapes a sprite is painted with, in the sprite's pixels.
namespace SpriteShapes {
SpriteShape Rect(Vec2 center, Vec2 size, float radius, Color color = Color::white);
SpriteShape Disc(Vec2 center, float diameter, Color color = Color::white);
SpriteShape Ring(Vec2 center, float diameter, float thickness, Color color = Color::white);
SpriteShape Tri(Vec2 a, Vec2 b, Vec2 c, Color color = Color::white);
// A line with round ends, `thickness` wide.
SpriteShape Line(Vec2 a, Vec2 b, float thickness, Color color = Color::white);
}  // namespace SpriteShapes

// Procedural sprites.
namespace Sprites {
SpriteRef RoundedRect(Vec2 size, float radius, Color color = Color::white);
SpriteRef Circle(float diameter, Color color = Color::white);
SpriteRef Ring(float diameter, float thickness, Color color = Color::white);
// A glow along the edges of a `size` rectangle, fading out within `depth` (drawn stretched over
// the screen: a vignette).
SpriteRef Vignette(Vec2 size, float depth, Color color = Color::white);
}  // namespace Sprites

}  // namespace rezo

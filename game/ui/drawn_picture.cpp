/*
 * Collects shapes into one sprite through chained calls, then hands out a finished copy. Each
 * drawing method appends one SpriteShape and returns the same object, so the order of calls is the
 * order of painting and later shapes cover earlier ones. The shape's kind decides how its shared
 * fields are read.
 */
#include "game/ui/drawn_picture.h"

#include <memory>

namespace rezo {

DrawnPicture::DrawnPicture(std::string name, Vec2 size) {
    sprite_.name = std::move(name);
    sprite_.size = size;
}

DrawnPicture& DrawnPicture::Rect(Vec2 center, Vec2 size, float radius, Color color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::RoundedRect;
    s.center = center;
    s.size = size;
    s.radius = radius;
    s.color = color;
    sprite_.shapes.push_back(s);
    return *this;
}

DrawnPicture& DrawnPicture::Disc(Vec2 center, float diameter, Color color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Circle;
    s.center = center;
    s.size = Vec2(diameter);
    s.color = color;
    sprite_.shapes.push_back(s);
    return *this;
}

// The band's thickness travels in the shape's radius field, while the diameter goes into both
// parts of size.
DrawnPicture& DrawnPicture::Ring(Vec2 center, float diameter, float thickness, Color color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Ring;
    s.center = center;
    s.size = Vec2(diameter);
    s.radius = thickness;
    s.color = color;
    sprite_.shapes.push_back(s);
    return *this;
}

DrawnPicture& DrawnPicture::Tri(Vec2 a, Vec2 b, Vec2 c, Color color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Triangle;
    s.a = a;
    s.b = b;
    s.c = c;
    s.color = color;
    sprite_.shapes.push_back(s);
    return *this;
}

DrawnPicture& DrawnPicture::Line(Vec2 a, Vec2 b, float thickness, Color color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = thickness;
    s.color = color;
    sprite_.shapes.push_back(s);
    return *this;
}

// Copies the sprite, so drawing more afterwards leaves pictures already made unchanged.
SpriteRef DrawnPicture::Make() const { return std::make_shared<const Sprite>(sprite_); }

}  // namespace rezo

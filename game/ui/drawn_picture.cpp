/*
 * Gathers shapes into one sprite through chained calls, then hands out a finished picture. Each
 * call appends to the list, so a later shape covers an earlier one, and returns the builder for
 * the next call.
 */
#include "game/ui/drawn_picture.h"

#include <memory>

namespace rezo {

DrawnPicture::DrawnPicture(std::string name, Vec2 size) {
    sprite_.name = std::move(name);
    sprite_.size = size;
}

DrawnPicture& DrawnPicture::Rect(Vec2 center, Vec2 size, float radius, Color color) {
    sprite_.shapes.push_back(SpriteShapes::Rect(center, size, radius, color));
    return *this;
}

DrawnPicture& DrawnPicture::Disc(Vec2 center, float diameter, Color color) {
    sprite_.shapes.push_back(SpriteShapes::Disc(center, diameter, color));
    return *this;
}

DrawnPicture& DrawnPicture::Ring(Vec2 center, float diameter, float thickness, Color color) {
    sprite_.shapes.push_back(SpriteShapes::Ring(center, diameter, thickness, color));
    return *this;
}

DrawnPicture& DrawnPicture::Tri(Vec2 a, Vec2 b, Vec2 c, Color color) {
    sprite_.shapes.push_back(SpriteShapes::Tri(a, b, c, color));
    return *this;
}

DrawnPicture& DrawnPicture::Line(Vec2 a, Vec2 b, float thickness, Color color) {
    sprite_.shapes.push_back(SpriteShapes::Line(a, b, thickness, color));
    return *this;
}

// Copies the sprite, so the builder can take more shapes afterwards without changing pictures
// already made.
SpriteRef DrawnPicture::Make() const { return std::make_shared<const Sprite>(sprite_); }

}  // namespace rezo

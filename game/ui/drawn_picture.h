#pragma once
// DrawnPicture: a picture of the game built from filled shapes (the game ships no image files):
// rectangles, discs, rings, triangles and capsules, painted in order in the picture's pixels
// (origin bottom-left, y up).

#include "engine/render/sprite.h"

#include <string>

namespace rezo {

class DrawnPicture {
public:
    DrawnPicture(std::string name, Vec2 size);

    DrawnPicture& Rect(Vec2 center, Vec2 size, float radius, Color color);
    DrawnPicture& Disc(Vec2 center, float diameter, Color color);
    DrawnPicture& Ring(Vec2 center, float diameter, float thickness, Color color);
    DrawnPicture& Tri(Vec2 a, Vec2 b, Vec2 c, Color color);
    DrawnPicture& Line(Vec2 a, Vec2 b, float thickness, Color color);

    SpriteRef Make() const;

private:
    Sprite sprite_;
};

}  // namespace rezo

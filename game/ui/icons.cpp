/*
 * Each call builds a new 64 by 64 sprite from a short list of shapes; nothing is cached, so a
 * caller should keep the one it gets. Coordinates are pixels from the bottom left with y up.
 */
#include "game/ui/icons.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rezo::Icons {
namespace {

using namespace SpriteShapes;

SpriteRef Icon(std::string name, std::vector<SpriteShape> shapes) {
    Sprite s;
    s.name = std::move(name);
    s.size = {64, 64};
    s.shapes = std::move(shapes);
    return std::make_shared<const Sprite>(std::move(s));
}

}  // namespace

SpriteRef Pause() { return Icon("Pause", {Rect({22, 32}, {12, 40}, 3), Rect({42, 32}, {12, 40}, 3)}); }

SpriteRef Play() { return Icon("Play", {Tri({18, 10}, {18, 54}, {52, 32})}); }

SpriteRef Dash() {
    return Icon("Dash", {Tri({30, 12}, {30, 52}, {56, 32}), Line({8, 22}, {24, 22}, 6),
                         Line({4, 32}, {24, 32}, 6), Line({8, 42}, {24, 42}, 6)});
}

SpriteRef Sword() {
    return Icon("Sword", {Line({18, 18}, {50, 50}, 8), Line({12, 28}, {28, 12}, 6),
                          Line({10, 10}, {16, 16}, 6), Tri({46, 54}, {54, 46}, {58, 58})});
}

// Three panels with gaps of 2 between them, each a parallelogram cut into two triangles along a
// diagonal. Their slopes alternate, 14 to 20, 20 to 14, then 14 to 20, like a folded sheet.
SpriteRef Map() {
    return Icon("Map", {Tri({8, 14}, {24, 20}, {24, 56}), Tri({8, 14}, {8, 50}, {24, 56}),
                        Tri({26, 20}, {40, 14}, {40, 50}), Tri({26, 20}, {26, 56}, {40, 50}),
                        Tri({42, 14}, {56, 20}, {56, 56}), Tri({42, 14}, {42, 50}, {56, 56})});
}

SpriteRef Camera() {
    // A body outline, the viewfinder bump and the lens ring.
    return Icon("Camera", {Line({9, 14}, {55, 14}, 5), Line({9, 46}, {55, 46}, 5), Line({9, 14}, {9, 46}, 5),
                           Line({55, 14}, {55, 46}, 5), Rect({22, 50}, {14, 8}, 2),
                           Ring({32, 30}, 22, 5), Disc({32, 30}, 6)});
}

// The discs span x 9 to 35 and 29 to 55, so they overlap in the middle, and the triangle runs from
// them to the point at y = 8.
SpriteRef Heart() {
    return Icon("Heart", {Disc({22, 40}, 26), Disc({42, 40}, 26), Tri({10, 34}, {54, 34}, {32, 8})});
}

}  // namespace rezo::Icons

#include "game/ui/pop_up_pictures.h"

#include "game/ui/drawn_picture.h"

#include <functional>
#include <map>

namespace rezo {
namespace {

const Vec2 kSize(400, 300);
const Color kBack(0.07f, 0.09f, 0.14f, 1);
const Color kFloor(0.16f, 0.19f, 0.26f, 1);
const Color kWall(0.45f, 0.5f, 0.62f, 1);
const Color kPlayer(0.3f, 0.75f, 1, 1);
const Color kEnemy(1, 0.35f, 0.3f, 1);
const Color kGlow(1, 0.85f, 0.3f, 1);

DrawnPicture Frame(const std::string& name) {
    DrawnPicture p(name, kSize);
    p.Rect(kSize * 0.5f, kSize, 24, kBack);
    p.Rect(kSize * 0.5f, kSize - Vec2(24, 24), 16, kFloor);
    return p;
}

// A figure seen from above: body and facing.
void Figure(DrawnPicture& p, Vec2 at, float size, Color color, Vec2 facing) {
    p.Disc(at, size, color);
    p.Disc(at + facing * size * 0.3f, size * 0.35f, Color(1, 1, 1, 0.9f));
}

// A room whose doors have shut: the player inside with two robots, the doorways barred.
SpriteRef Doors() {
    DrawnPicture p = Frame("doors");
    // Walls with a doorway on the left and right; the doorways glow red while shut.
    p.Rect({200, 262}, {330, 14}, 6, kWall).Rect({200, 38}, {330, 14}, 6, kWall);
    p.Rect({42, 225}, {14, 88}, 6, kWall).Rect({42, 75}, {14, 88}, 6, kWall);
    p.Rect({358, 225}, {14, 88}, 6, kWall).Rect({358, 75}, {14, 88}, 6, kWall);
    p.Rect({42, 150}, {12, 62}, 4, Color(0.95f, 0.2f, 0.2f, 1)).Rect({358, 150}, {12, 62}, 4, Color(0.95f, 0.2f, 0.2f, 1));
    Figure(p, {130, 150}, 38, kPlayer, {1, 0});
    Figure(p, {270, 205}, 34, kEnemy, {-1, -0.4f});
    Figure(p, {280, 95}, 34, kEnemy, {-1, 0.4f});
    // A shot on its way.
    p.Line({160, 150}, {230, 175}, 6, kGlow);
    return p.Make();
}

// The three kinds of pickup: a life orb, an improvement and a weapon on its stand.
SpriteRef Pickups() {
    DrawnPicture p = Frame("pickups");
    p.Ring({90, 160}, 86, 10, Color(1, 0.3f, 0.4f, 0.6f)).Disc({90, 160}, 52, Color(1, 0.3f, 0.4f, 1));
    p.Disc({200, 160}, 78, Color(0.3f, 0.95f, 0.5f, 1));
    p.Tri({176, 150}, {224, 150}, {200, 190}, Color(1, 1, 1, 1)).Rect({200, 136}, {16, 30}, 3, Color(1, 1, 1, 1));
    p.Rect({310, 110}, {80, 20}, 6, kWall);
    p.Rect({310, 170}, {74, 22}, 6, Color(0.8f, 0.85f, 0.95f, 1)).Rect({290, 150}, {16, 32}, 4, Color(0.8f, 0.85f, 0.95f, 1));
    p.Ring({310, 165}, 104, 6, Color(kGlow.r, kGlow.g, kGlow.b, 0.7f));
    p.Disc({90, 70}, 22, kPlayer).Disc({200, 70}, 22, kPlayer).Disc({310, 70}, 22, kPlayer);
    return p.Make();
}

// The treasure room: a diamond over two weapon stands.
SpriteRef Treasure() {
    DrawnPicture p = Frame("treasure");
    p.Tri({170, 235}, {230, 235}, {200, 275}, kGlow).Tri({170, 235}, {230, 235}, {200, 190}, Color(0.95f, 0.7f, 0.2f, 1));
    for (float x : {120.0f, 280.0f}) {
        p.Rect({x, 80}, {96, 26}, 8, kWall);
        p.Rect({x, 128}, {86, 24}, 6, Color(0.8f, 0.85f, 0.95f, 1));
        p.Ring({x, 125}, 118, 6, Color(kGlow.r, kGlow.g, kGlow.b, 0.6f));
    }
    Figure(p, {200, 110}, 34, kPlayer, {0, 1});
    return p.Make();
}

// A weapon swapped: the old gun gives way to the new one.
SpriteRef Weapons() {
    DrawnPicture p = Frame("weapons");
    p.Rect({110, 160}, {110, 30}, 8, Color(0.6f, 0.65f, 0.75f, 1)).Rect({85, 135}, {22, 44}, 5, Color(0.6f, 0.65f, 0.75f, 1));
    p.Tri({190, 175}, {190, 145}, {220, 160}, kGlow).Rect({175, 160}, {30, 12}, 4, kGlow);
    p.Rect({300, 165}, {140, 34}, 8, Color(0.35f, 0.8f, 1, 1)).Rect({265, 135}, {24, 48}, 5, Color(0.35f, 0.8f, 1, 1));
    p.Ring({300, 160}, 170, 6, Color(0.35f, 0.8f, 1, 0.5f));
    return p.Make();
}

const std::map<std::string, std::function<SpriteRef()>>& Makers() {
    static const std::map<std::string, std::function<SpriteRef()>> makers = {
        {"doors", Doors}, {"pickups", Pickups}, {"treasure", Treasure}, {"weapons", Weapons}};
    return makers;
}

}  // namespace

SpriteRef PopUpPicture(const std::string& name) {
    static std::map<std::string, SpriteRef> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto maker = Makers().find(name);
    if (maker == Makers().end()) return nullptr;
    return made[name] = maker->second();
}

std::vector<std::string> PopUpPictureNames() {
    std::vector<std::string> names;
    for (const auto& [name, make] : Makers()) names.push_back(name);
    return names;
}

}  // namespace rezo

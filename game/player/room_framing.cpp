#include "game/player/room_framing.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/dungeon/hall_generator.h"
#include "game/dungeon/module.h"


#include <algorithm>

namespace rezo {
namespace {

// Past its footprint the room the player was in still counts as theirs, for a doorway's gap.
constexpr float kKeepRoom = 1.5f;
// How often the scene's modules are gathered again (a floor builds over many frames).
constexpr float kSearchEvery = 1.0f;

bool IsRoom(const Module& m) { return dynamic_cast<const HallGenerator*>(&m) == nullptr; }

// `value` held within [lo, hi], or their middle when the range is empty.
float Hold(float value, float lo, float hi) { return lo > hi ? (lo + hi) * 0.5f : std::clamp(value, lo, hi); }

}  // namespace

GroundRect RoomFraming::Footprint(const Module& module) {
    const Transform* box = module.colliderTransform.get();
    const Vec3 c = box ? box->position() : module.transform().position();
    const Vec3 half = module.FootprintHalfExtents();
    return GroundRect{Vec2(c.x - half.x, c.z - half.z), Vec2(c.x + half.x, c.z + half.z)};
}

std::optional<GroundRect> RoomFraming::RoomAt(const Vec3& point) {
    if (const Module* kept = room_.get(); kept && kept->gameObject().activeInHierarchy() &&
                                          kept->FootprintHolds(point, -kKeepRoom)) {
        // Another room the point is well inside takes over (two rooms may touch).
        bool wellInside = kept->FootprintHolds(point, 0);
        for (const Ref<Module>& r : modules_) {
            if (wellInside) break;
            const Module* m = r.get();
            if (m && m != kept && m->gameObject().activeInHierarchy() && m->FootprintHolds(point, 0)) {
                room_ = r;
                return Footprint(*m);
            }
        }
        return Footprint(*kept);
    }
    room_ = nullptr;
    if (Time::time() >= nextSearch_ || nextSearch_ < 0) {
        nextSearch_ = Time::time() + kSearchEvery;
        modules_.clear();
        for (Module* m : FindObjectsOfType<Module>()) {
            if (IsRoom(*m)) modules_.emplace_back(m);
        }
    }
    for (const Ref<Module>& r : modules_) {
        const Module* m = r.get();
        if (m && m->gameObject().activeInHierarchy() && m->FootprintHolds(point, 0)) {
            room_ = r;
            return Footprint(*m);
        }
    }
    return std::nullopt;
}

Vec2 RoomFraming::Confine(Vec2 focus, const GroundReach& reach, const GroundRect& room, const WallMargins& margins) {
    return Vec2(Hold(focus.x, room.min.x - margins.side + reach.side, room.max.x + margins.side - reach.side),
                Hold(focus.y, room.min.y - margins.near - reach.near, room.max.y + margins.far - reach.far));
}

}  // namespace rezo

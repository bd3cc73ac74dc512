#pragma once
// DebugLines: line segments in world space that engine modules (physics colliders, the
// navigation mesh) add while the content builders' debug view is on; the renderer draws and
// clears them every frame.

#include "engine/math/types.h"

#include <vector>

namespace rezo {

struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
};

class DebugLines {
public:
    static bool enabled() { return Store().enabled; }
    static void SetEnabled(bool on) { Store().enabled = on; }
    static void Add(const Vec3& from, const Vec3& to, const Color& color) {
        if (Store().enabled) Store().lines.push_back({from, to, color});
    }
    static const std::vector<DebugLine>& lines() { return Store().lines; }
    static void Clear() { Store().lines.clear(); }

private:
    struct Data {
        bool enabled = false;
        std::vector<DebugLine> lines;
    };
    static Data& Store() {
        static Data data;
        return data;
    }
};

}  // namespace rezo

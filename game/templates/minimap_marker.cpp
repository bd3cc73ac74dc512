#include "game/templates/minimap_marker.h"

#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

#include <cmath>
#include <memory>

namespace rezo {

namespace {

struct PlanColors {
    Color outline;
    Color inner;
};

// Plain rooms leave the switch and take the colours at the end, as would a kind that has no case
// of its own.
PlanColors ColorsFor(ModuleKind kind) {
    switch (kind) {
        case ModuleKind::Hall: return {{0.25f, 0.6f, 0.78f}, {0.1f, 0.24f, 0.32f}};
        case ModuleKind::Treasure: return {{1.0f, 0.8f, 0.25f}, {0.42f, 0.32f, 0.1f}};
        case ModuleKind::End: return {{0.3f, 1.0f, 0.6f}, {0.12f, 0.4f, 0.24f}};
        case ModuleKind::PreBoss: return {{1.0f, 0.55f, 0.2f}, {0.42f, 0.22f, 0.08f}};
        case ModuleKind::Boss: return {{1.0f, 0.25f, 0.25f}, {0.42f, 0.1f, 0.1f}};
        case ModuleKind::Room: break;
    }
    return {{0.3f, 0.85f, 1.0f}, {0.12f, 0.34f, 0.42f}};
}

// A flat quad facing up at height y between the corners (x0, z0) and (x1, z1) of the xz plane.
void Flat(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, const Color& c) {
    const Vec3 up{0, 1, 0};
    const uint32_t i0 = b.AddVertex({x0, y, z0}, up, {0, 0}, c);
    const uint32_t i1 = b.AddVertex({x0, y, z1}, up, {0, 1}, c);
    const uint32_t i2 = b.AddVertex({x1, y, z1}, up, {1, 1}, c);
    const uint32_t i3 = b.AddVertex({x1, y, z0}, up, {1, 0}, c);
    b.AddQuad(i0, i1, i2, i3);
}

// A bar of width w from a to b on the xz plane, facing up.
void Bar(MeshBuilder& b, const Vec2& from, const Vec2& to, float w, float y, const Color& c) {
    const Vec2 d = to - from;
    const float len = std::hypot(d.x, d.y);
    // Points that coincide give no direction, and the division by the length below would fail.
    if (len <= 0) return;
    // Half the width at right angles to the bar. From (0, 0) to (3, 4) with w = 1, the length is 5
    // and side is (-0.4, 0.3).
    const Vec2 side = Vec2(-d.y, d.x) / len * (w / 2);
    const Vec3 up{0, 1, 0};
    const uint32_t i0 = b.AddVertex({from.x - side.x, y, from.y - side.y}, up, {0, 0}, c);
    const uint32_t i1 = b.AddVertex({from.x + side.x, y, from.y + side.y}, up, {0, 1}, c);
    const uint32_t i2 = b.AddVertex({to.x + side.x, y, to.y + side.y}, up, {1, 1}, c);
    const uint32_t i3 = b.AddVertex({to.x - side.x, y, to.y - side.y}, up, {1, 0}, c);
    // Wound so that its normal points up whichever way the bar runs.
    const Vec3 n = glm::cross(Vec3(side.x * 2, 0, side.y * 2), Vec3(d.x, 0, d.y));
    if (n.y >= 0)
        b.AddQuad(i0, i1, i2, i3);
    else
        b.AddQuad(i0, i3, i2, i1);
}

// A closed ring of bars through the given points.
void Ring(MeshBuilder& b, const std::vector<Vec2>& points, float w, float y, const Color& c) {
    // The remainder joins the last point back to the first. An empty list draws nothing.
    for (size_t i = 0; i < points.size(); ++i) Bar(b, points[i], points[(i + 1) % points.size()], w, y, c);
}

void Icon(MeshBuilder& b, ModuleKind kind, const Color& c) {
    // Icons lie at 0.04, above the frame's 0.02, so the two do not flicker where they overlap.
    constexpr float y = 0.04f;
    switch (kind) {
        case ModuleKind::Treasure:  // a diamond
            Ring(b, {{0, 3}, {2.2f, 0}, {0, -3}, {-2.2f, 0}}, 0.7f, y, c);
            Flat(b, -0.6f, -0.6f, 0.6f, 0.6f, y, c);
            break;
        case ModuleKind::End: {  // a ring: the way on
            std::vector<Vec2> ring;
            for (int i = 0; i < 12; ++i) {
                // Twelve steps of 30 degrees, starting on +z: i = 0 gives (0, 2.6) and i = 3 gives
                // (2.6, 0).
                const float a = static_cast<float>(i) * 6.2831853f / 12;
                ring.emplace_back(std::sin(a) * 2.6f, std::cos(a) * 2.6f);
            }
            Ring(b, ring, 0.7f, y, c);
            break;
        }
        case ModuleKind::PreBoss:  // a chevron
            Bar(b, {-2.4f, -1.2f}, {0, 1.6f}, 0.8f, y, c);
            Bar(b, {0, 1.6f}, {2.4f, -1.2f}, 0.8f, y, c);
            break;
        case ModuleKind::Boss:  // a cross
            Bar(b, {-2.5f, -2.5f}, {2.5f, 2.5f}, 0.9f, y, c);
            Bar(b, {-2.5f, 2.5f}, {2.5f, -2.5f}, 0.9f, y, c);
            break;
        case ModuleKind::Room:
        case ModuleKind::Hall: break;
    }
}

}  // namespace

Mesh MinimapPlanMesh(const ModuleData& data, const Vec3& point) {
    const PlanColors colors = ColorsFor(data.kind);
    MeshBuilder b;
    // The footprint's centre as seen from the point. The frame uses this offset, but the icon is
    // drawn around the point itself.
    const Vec3 c = data.footprintCenter - point;
    const float hx = data.footprintSize.x / 2, hz = data.footprintSize.z / 2;
    const float x0 = c.x - hx, x1 = c.x + hx, z0 = c.z - hz, z1 = c.z + hz;
    const float w = data.kind == ModuleKind::Hall ? 0.5f : 0.8f;
    // A bright rim with a dim inner line: the room below shows through the middle.
    auto frame = [&](float inset, float width, const Color& c) {
        // The strips along x run the full length and those along z fit between them, so corners
        // are not drawn twice. The parameter c is a colour and hides the outer c.
        const float a0 = x0 + inset, a1 = x1 - inset, b0 = z0 + inset, b1 = z1 - inset;
        Flat(b, a0, b0, a1, b0 + width, 0.02f, c);
        Flat(b, a0, b1 - width, a1, b1, 0.02f, c);
        Flat(b, a0, b0 + width, a0 + width, b1 - width, 0.02f, c);
        Flat(b, a1 - width, b0 + width, a1, b1 - width, 0.02f, c);
    };
    frame(0, w, colors.outline);
    frame(w + 0.6f, w * 0.5f, colors.inner);
    Icon(b, data.kind, colors.outline);
    return b.Build("MinimapPlan");
}

Mesh MinimapDoorwayMesh(const ModulePose& exit, const Vec3& point) {
    // A bright gate across the opening and a notch pointing out of the room.
    const Color gate(1.0f, 0.95f, 0.7f);
    MeshBuilder b;
    const Vec3 at = exit.position - point;
    const float yaw = exit.yaw * 3.14159265f / 180.0f;
    const Vec2 out{std::sin(yaw), std::cos(yaw)}, side{out.y, -out.x};
    const Vec2 mid{at.x, at.z};
    Bar(b, mid - side * 6.0f, mid + side * 6.0f, 1.1f, 0.03f, gate);
    Bar(b, mid - out * 0.2f, mid + out * 2.2f, 1.4f, 0.03f, gate);
    return b.Build("MinimapDoorway");
}

GameObject& BuildMinimapMarker(GameObject& root, const ModuleData& data, const Vec3& point) {
    static const MaterialRef material = MakeMaterial("Rezo/Unlit", Color::white, "MinimapMarker");
    GameObject& marker = GameObject::CreateChild("MinimapMarker", root.transform());
    marker.transform().SetLocalPosition({point.x, point.y + kMinimapMarkerHeight, point.z});
    marker.SetLayer(LayerMask::NameToLayer("Minimap"));
    marker.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MinimapPlanMesh(data, point)), material).castShadows =
        false;
    // Each doorway of a room is a mark of its own, in exit order: a room hides those of the exits
    // it walls up.
    if (data.kind != ModuleKind::Hall) {
        for (const ModulePose& exit : data.exits) {
            GameObject& doorway = GameObject::CreateChild("MinimapDoorway", marker.transform());
            doorway.SetLayer(marker.layer());
            doorway.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MinimapDoorwayMesh(exit, point)), material)
                .castShadows = false;
        }
    }
    marker.SetActive(false);
    return marker;
}

}  // namespace rezo

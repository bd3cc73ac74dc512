/*
 * Builds a portal inside a room in two parts: the pad the player sees on the floor, and a marker
 * high above it for the map camera. Meshes and materials come from one shared set, so another
 * portal adds objects but no new render assets. The marker starts hidden and is put in the
 * caller's list, through which the room can show it later.
 */
#include "game/templates/dungeon/teleport_portal_template.h"

#include "engine/core/game_object.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

#include "game/core/my_tags.h"
#include "game/dungeon/module_data.h"
#include "game/dungeon/portal.h"
#include "game/effects/rotate_object.h"
#include "game/templates/minimap_marker.h"

#include <memory>

namespace rezo {
namespace {

// Tints both the pad's surface and the marker's ring, so the two are recognisably the same portal.
const Color kPortalColor(0.2f, 1.0f, 0.85f);

// The shared set. A change to one of these materials shows on every teleport portal at once, so a
// look meant for a single portal needs a material of its own.
struct PortalLooks {
    std::shared_ptr<Mesh> ring, surface, marker;
    MaterialRef ringMaterial, surfaceMaterial, markerMaterial;
};

// Shared by every portal of the game: one mesh and material each.
const PortalLooks& Looks() {
    // A function's static is built on first use, so nothing is made until the first portal asks
    // for it.
    static const PortalLooks looks = [] {
        PortalLooks l;
        l.ring = std::make_shared<Mesh>(Primitives::Torus(kPortalRadius, 0.14f, 40, 10));
        l.surface = std::make_shared<Mesh>(Primitives::Quad());
        MeshBuilder marker;
        // The two shapes differ in vertex colour, a coloured ring around a white disc, which lets
        // them share one mesh and one white material.
        marker.Append(Primitives::Torus(2.4f, 0.45f, 32, 6), Mat4(1.0f), kPortalColor);
        marker.Append(Primitives::Cylinder(1.1f, 0.1f, 20), Mat4(1.0f), Color::white);
        l.marker = marker.BuildShared("PortalMarker");
        l.ringMaterial = MakeMaterial("Rezo/Lit", Color(0.3f, 0.45f, 0.5f), "TeleportRing");
        l.ringMaterial->SetColor("_EmissionColor", Color(0.12f, 0.6f, 0.5f));
        l.surfaceMaterial = MakeMaterial("Rezo/Portal", kPortalColor, "TeleportPortal");
        l.surfaceMaterial->SetColor("_SecondColor", Color(0.2f, 0.6f, 1.0f));
        l.markerMaterial = MakeMaterial("Rezo/Unlit", Color::white, "PortalMarker");
        return l;
    }();
    return looks;
}

}  // namespace

// The position is relative to the room. The marker is appended and entries already in the list are
// kept, so several portals can share one list.
Portal& BuildTeleportPortal(GameObject& room, const Vec3& localPosition, std::vector<Ref<GameObject>>& markers) {
    const PortalLooks& looks = Looks();
    GameObject& portal = GameObject::CreateChild("TeleportPortal", room.transform());
    portal.transform().SetLocalPosition(localPosition);

    GameObject& ring = GameObject::CreateChild("Ring", portal.transform());
    ring.transform().SetLocalPosition({0, 0.08f, 0});
    ring.AddComponent<MeshRenderer>(looks.ring, looks.ringMaterial).castShadows = false;
    ring.AddComponent<RotateObject>().speed = 1.0f;
    GameObject& surface = GameObject::CreateChild("Surface", portal.transform());
    surface.transform().SetLocalPosition({0, 0.06f, 0});
    surface.transform().SetLocalRotation(Euler({90, 0, 0}));
    // Twice the radius makes the quad as wide as the ring's centre line, so its sides end under
    // the tube and follow any change of kPortalRadius.
    surface.transform().SetLocalScale(Vec3(kPortalRadius * 2, kPortalRadius * 2, 1));
    surface.AddComponent<MeshRenderer>(looks.surface, looks.surfaceMaterial).castShadows = false;

    // Above the room's own plan, so the map draws it on top.
    GameObject& marker = GameObject::CreateChild("PortalMarker", portal.transform());
    // The player's arrow floats 1 m higher still, at 1.5 over the same base height, so it is drawn
    // over a portal it stands on.
    marker.transform().SetLocalPosition({0, kMinimapMarkerHeight + 0.5f, 0});
    marker.SetLayer(LayerMask::NameToLayer("Minimap"));
    marker.SetTag(MyTags::PORTAL_TAG);
    marker.AddComponent<MeshRenderer>(looks.marker, looks.markerMaterial).castShadows = false;
    // The ring is 2 * (2.4 + 0.45) = 5.7 m across, so the 5.8 m box takes a tap anywhere on it. As
    // a trigger it blocks nothing.
    marker.AddComponent<BoxCollider>(Vec3(5.8f, 1, 5.8f)).SetIsTrigger(true);
    // Hiding the object also takes its collider out of play, so an undiscovered portal cannot be
    // tapped on the map.
    marker.SetActive(false);
    markers.emplace_back(marker);

    return portal.AddComponent<Portal>();
}

}  // namespace rezo

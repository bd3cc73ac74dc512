/*
 * Builds a portal to another scene, either on a fresh object or on one that already stands in the
 * room. The root holds the trigger, the light and PortalBehavior, while two children carry the
 * turning ring and the shimmering surface. The surface and the behaviour are given the same
 * material, so the behaviour has the disc's look at hand.
 */
#include "game/templates/dungeon/scene_portal_template.h"

#include "engine/core/game_object.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

#include "game/dungeon/portal_behavior.h"
#include "game/effects/rotate_object.h"

#include <memory>

namespace rezo {
namespace {

constexpr int kRingStuds = 8;

}  // namespace

PortalBehavior& SpawnScenePortal(Scene& scene, const Vec3& position, const std::string& sceneName) {
    GameObject& portal = scene.CreateGameObject("ScenePortal");
    portal.transform().SetPosition(position);
    return BuildScenePortal(portal, sceneName);
}

// Adds to the object without moving it, so the caller places it; SpawnScenePortal does so just
// before calling.
PortalBehavior& BuildScenePortal(GameObject& portal, const std::string& sceneName) {
    portal.SetLayer(LayerMask::NameToLayer("Sensor"));
    // The centre is raised by half the height, so the volume reaches from the object's origin to 2
    // m above it.
    portal.AddComponent<BoxCollider>(Vec3(2.6f, 2, 2.6f), Vec3(0, 1, 0)).SetIsTrigger(true);

    // The ring turns on the floor, 1.5 degrees a frame; its studs show the turn.
    GameObject& ring = GameObject::CreateChild("Ring", portal.transform());
    ring.transform().SetLocalPosition({0, 0.08f, 0});
    MeshBuilder ringMesh;
    // The studs are appended to the torus's own mesh, so the whole ring is one renderer and turns
    // as one piece.
    ringMesh.Append(Primitives::Torus(1.4f, 0.16f, 40, 10), Mat4(1.0f));
    for (int i = 0; i < kRingStuds; ++i) {
        const float yaw = 360.0f * static_cast<float>(i) / kRingStuds;
        const Quat turn = Euler({0, yaw, 0});
        // The offset is turned along with the stud: number 2 has a yaw of 360 * 2 / 8 = 90, which
        // carries (0, 0.05, 1.4) to (1.4, 0.05, 0), on the tube's centre line.
        ringMesh.Append(Primitives::Box({0.22f, 0.2f, 0.34f}), TRS(turn * Vec3(0, 0.05f, 1.4f), turn, Vec3(1)),
                        Color(0.65f, 0.75f, 0.9f));
    }
    ring.AddComponent<MeshRenderer>(ringMesh.BuildShared("PortalRing"),
                                    MakeMaterial("Rezo/Lit", Color(0.35f, 0.4f, 0.5f), "PortalRing"))
        .castShadows = false;
    ring.AddComponent<RotateObject>().speed = 1.5f;
    GameObject& surface = GameObject::CreateChild("Surface", portal.transform());
    surface.transform().SetLocalPosition({0, 0.06f, 0});
    surface.transform().SetLocalRotation(Euler({90, 0, 0}));
    // Each side's middle lies 1.45 from the centre, within the ring's tube (1.24 to 1.56), so no
    // gap opens between disc and ring.
    surface.transform().SetLocalScale({2.9f, 2.9f, 1});
    MaterialRef shimmer = MakeMaterial("Rezo/Portal", Color(0.55f, 0.2f, 1.0f), "ScenePortal");
    shimmer->SetColor("_SecondColor", Color(0.2f, 0.9f, 1.0f));
    surface.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Quad()), shimmer).castShadows = false;
    auto& light = portal.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color(0.6f, 0.35f, 1);
    light.intensity = 1.8f;
    light.range = 6;

    auto& behaviour = portal.AddComponent<PortalBehavior>();
    behaviour.sceneName = sceneName;
    behaviour.mat = shimmer;
    behaviour.range = 0.3f;
    return behaviour;
}

}  // namespace rezo

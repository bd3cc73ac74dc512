/*
 * Makes the template of an improvement pickup: a pedestal with a trigger, a spinning icon above it
 * and a CollectImproves that applies the choice. One number, the improvement kind, picks the
 * icon's mesh, its colour and the script's setting, so the three have to agree. The layer is
 * chosen once and used both for the object and for the script's mask.
 */
#include "game/templates/improvement_pickup_template.h"

#include "engine/math/vector_math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/collect_improves.h"
#include "game/effects/rotate_object.h"

namespace rezo {
namespace {

constexpr int kFallbackLayer = 16;
// Degrees per frame: a turn every six seconds at the game's 30 frames per second.
constexpr float kIconSpin = 2;

// Builds the icon around its own origin, so it spins in place. A kind other than 0 or 1 becomes
// the blade, and IconColor falls back the same way.
MeshRef IconMesh(int improve) {
    MeshBuilder b;
    switch (improve) {
        case 0:  // a heart of two spheres over a turned box
            b.Append(Primitives::Sphere(0.17f, 14, 10), TRS({-0.12f, 0.1f, 0}, kIdentity, Vec3(1)));
            b.Append(Primitives::Sphere(0.17f, 14, 10), TRS({0.12f, 0.1f, 0}, kIdentity, Vec3(1)));
            // Turned by 45 degrees, the box stands on a corner: its half diagonal is about 0.21,
            // so the tip reaches y = -0.26 and the spheres round off the upper sides.
            b.Append(Primitives::Box({0.3f, 0.3f, 0.2f}), TRS({0, -0.05f, 0}, AngleAxis(45, Dir3::forward), Vec3(1)));
            break;
        case 1:  // an arrow
            b.Append(Primitives::Box({0.12f, 0.4f, 0.12f}), TRS({0, -0.1f, 0}, kIdentity, Vec3(1)));
            b.Append(Primitives::Cone(0.2f, 0.3f, 14), TRS({0, 0.22f, 0}, kIdentity, Vec3(1)));
            break;
        default:  // a blade with a guard
            // The parts overlap slightly so that no gap shows: the blade ends at y = -0.175, the
            // guard spans -0.23 to -0.17, and the grip starts at -0.22.
            b.Append(Primitives::Box({0.1f, 0.55f, 0.04f}), TRS({0, 0.1f, 0}, kIdentity, Vec3(1)));
            b.Append(Primitives::Box({0.32f, 0.06f, 0.08f}), TRS({0, -0.2f, 0}, kIdentity, Vec3(1)));
            b.Append(Primitives::Box({0.07f, 0.16f, 0.07f}), TRS({0, -0.3f, 0}, kIdentity, Vec3(1)));
            break;
    }
    return b.BuildShared("ImprovementIcon");
}

Color IconColor(int improve) {
    if (improve == 0) return Color(1.0f, 0.3f, 0.35f);
    if (improve == 1) return Color(0.3f, 0.8f, 1.0f);
    return Color(1.0f, 0.75f, 0.2f);
}

}  // namespace

// NameToLayer gives a negative number for a name the layer table lacks, and the fixed layer then
// stands in.
int ImprovementLayer() {
    const int named = LayerMask::NameToLayer("Improve");
    return named >= 0 ? named : kFallbackLayer;
}

TemplateRef ImprovementPickupTemplate(const ImprovementPickupDef& def) {
    // The definition is captured by value because the template can be built after the caller's
    // copy is gone.
    return std::make_shared<Template>("ImprovementPickup", [def](GameObject& root) {
        const int layer = def.layer >= 0 ? def.layer : ImprovementLayer();
        root.SetLayer(layer);
        // A radius of 0.8 centred 0.8 up spans heights 0 to 1.6, from the ground to above the
        // icon's centre at 1.0.
        root.AddComponent<SphereCollider>(0.8f, Vec3(0, 0.8f, 0)).SetIsTrigger(true);
        root.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Cylinder(0.45f, 0.3f, 20)),
                                        MakeMaterial("Rezo/Lit", Color(0.35f, 0.35f, 0.4f), "ImprovementPedestal"));
        GameObject& icon = GameObject::CreateChild("Icon", root.transform());
        icon.transform().SetLocalPosition({0, 1.0f, 0});
        icon.AddComponent<MeshRenderer>(IconMesh(def.improve),
                                        MakeMaterial("Rezo/Unlit", IconColor(def.improve), "ImprovementIcon"));
        icon.AddComponent<RotateObject>().speed = kIconSpin;
        auto& collect = root.AddComponent<CollectImproves>();
        collect.improve = def.improve;
        // The mask holds the very layer set on the root, so pickups made with the same layer can
        // find each other. Changing one without the other would break the removal of the
        // neighbours.
        collect.LayerImprove = LayerMask::Layer(layer);
    });
}

}  // namespace rezo

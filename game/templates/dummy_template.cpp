/*
 * Builds a practice target from primitives merged into one tinted mesh, with a box collider around
 * it and a small ball floating above. TrainingDummy receives the renderers of both, so the body
 * and the ball can change their looks separately.
 */
#include "game/templates/dummy_template.h"

#include "engine/physics/box_collider.h"
#include "engine/math/vector_math.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/training_dummy.h"

namespace rezo {

TemplateRef DummyTemplate() {
    return std::make_shared<Template>("TrainingDummy", [](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Enemy"));
        MeshBuilder body;
        body.Append(Primitives::Cylinder(0.5f, 0.2f, 20), TRS({0, 0.1f, 0}, kIdentity, Vec3(1)),
                    Color(0.35f, 0.3f, 0.28f));
        body.Append(Primitives::Cylinder(0.1f, 1.0f, 10), TRS({0, 0.6f, 0}, kIdentity, Vec3(1)),
                    Color(0.55f, 0.42f, 0.3f));
        body.Append(Primitives::Capsule(0.35f, 1.2f, 16), TRS({0, 1.5f, 0}, kIdentity, Vec3(1)),
                    Color(0.85f, 0.72f, 0.5f));
        body.Append(Primitives::Sphere(0.25f, 14, 10), TRS({0, 2.3f, 0}, kIdentity, Vec3(1)),
                    Color(0.85f, 0.72f, 0.5f));
        // A painted target on the chest.
        body.Append(Primitives::Cylinder(0.2f, 0.02f, 16), TRS({0, 1.55f, 0.35f}, AngleAxis(90, Dir3::right), Vec3(1)),
                    Color(0.85f, 0.15f, 0.15f));
        auto& look = root.AddComponent<MeshRenderer>(body.BuildShared("TrainingDummy"),
                                                     MakeMaterial("Rezo/Lit", Color::white, "TrainingDummy"));
        // The box is 2.6 high and centred at 1.3, so it stands on the floor and just covers the
        // head, whose top is at 2.3 + 0.25 = 2.55. The base, 0.5 in radius, sticks out past the
        // box's half width of 0.4.
        root.AddComponent<BoxCollider>(Vec3(0.8f, 2.6f, 0.8f), Vec3(0, 1.3f, 0));

        GameObject& marker = GameObject::CreateChild("EffectMarker", root.transform());
        // At 3.0 the underside of the ball is at 2.82, clear of the collider's top at 2.6.
        marker.transform().SetLocalPosition({0, 3.0f, 0});
        auto& markerLook = marker.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Sphere(0.18f, 12, 8)),
                                                             MakeMaterial("Rezo/Unlit", Color::white, "DummyMarker"));
        markerLook.castShadows = false;

        auto& dummy = root.AddComponent<TrainingDummy>();
        dummy.body = look;
        dummy.marker = markerLook;
    });
}

}  // namespace rezo

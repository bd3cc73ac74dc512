/*
 * Assembles a floor's exit as one trigger object with two children for show, the lit pad and its
 * motes. The root carries both the trigger volume and BetaEndScript, so the children can be
 * restyled without changing where the exit reacts. Their offsets are measured from the trigger's
 * centre, so the pieces keep their places wherever the caller puts it.
 */
#include "game/templates/dungeon/end_pad_template.h"

#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/flow/beta_end_script.h"

#include <memory>

namespace rezo {

GameObject& BuildEndPad(GameObject& parent, const Vec3& localPosition) {
    GameObject& end = GameObject::CreateChild("BetaEnd", parent.transform());
    end.transform().SetLocalPosition(localPosition);
    end.SetLayer(LayerMask::NameToLayer("Sensor"));
    end.AddComponent<BoxCollider>(Vec3{4, 2, 4}).SetIsTrigger(true);
    end.AddComponent<BetaEndScript>();
    GameObject& pad = GameObject::CreateChild("BetaEndShape", end.transform());
    // Half the trigger's 2 m height is 1, so a 0.2 m slab centred at -0.9 runs from the volume's
    // bottom at -1.0 up to -0.8, where the motes start.
    pad.transform().SetLocalPosition({0, -0.9f, 0});
    pad.SetLayer(end.layer());
    pad.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({4, 0.2f, 4})),
                                   MakeMaterial("Rezo/Lit", Color(0.25f, 0.85f, 1.0f, 1), "BetaEndPad"));
    // A slow rise of glowing motes over the pad: the way on reads from across the room. The
    // floor's only particle effect, so it costs next to nothing.
    GameObject& motes = GameObject::CreateChild("EndMotes", end.transform());
    motes.transform().SetLocalPosition({0, -0.8f, 0});
    motes.transform().SetLocalRotation(Euler({-90, 0, 0}));
    auto& p = motes.AddComponent<ParticleSystem>();
    // At 7 a second and 2.6 s at the longest, about 18 motes live at once, under the cap of 30.
    p.rateOverTime = 7;
    p.maxParticles = 30;
    p.shape = ParticleShape::Cone;
    p.shapeAngle = 8;
    p.shapeRadius = 2.4f;
    p.startLifetime = MinMax(1.6f, 2.6f);
    p.startSpeed = MinMax(0.8f, 1.6f);
    p.startSize = MinMax(0.25f, 0.5f);
    p.startColor = Color(0.3f, 1.0f, 0.6f, 0.9f);
    p.startColorAlt = Color(0.3f, 0.9f, 1.0f, 0.9f);
    p.colorOverLifeEnd = Color(1, 1, 1, 0);
    p.sizeOverLifeEnd = 0.4f;
    return end;
}

}  // namespace rezo

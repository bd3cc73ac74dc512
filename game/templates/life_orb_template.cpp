/*
 * Makes the template of a healing orb: a small unlit sphere inside a larger translucent glow, with
 * a trail behind it. The root carries the trigger, the kinematic body, the trail and the
 * LifeOrbScript, so they move as one, and the glow follows as a child. The heal amount is fixed
 * when the template is made and passed on to the script.
 */
#include "game/templates/life_orb_template.h"

#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/enemies/life_orb_script.h"

namespace rezo {

TemplateRef LifeOrbTemplate(float lifeAmount) {
    return std::make_shared<Template>("LifeOrb", [lifeAmount](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Item"));
        // Slightly larger than the drawn sphere, 0.3 against 0.22, so the orb is touched just
        // before the visible ball arrives.
        root.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
        // Moved by its script; the kinematic body lets its trigger meet a player standing still.
        RigidbodyDef body;
        body.isKinematic = true;
        body.useGravity = false;
        root.AddComponent<Rigidbody>(body);
        root.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Sphere(0.22f, 16, 10)),
                                        MakeMaterial("Rezo/Unlit", Color(0.35f, 1.0f, 0.45f), "LifeOrb"))
            .castShadows = false;
        GameObject& glow = GameObject::CreateChild("Glow", root.transform());
        // Scales the 0.5 sphere to 0.45, about twice the size of the core, so it reads as a halo.
        glow.transform().SetLocalScale(Vec3(0.9f));
        glow.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Sphere(0.5f, 12, 8)),
                                        MakeMaterial("Rezo/Particle", Color(0.3f, 1.0f, 0.4f, 0.6f), "LifeOrbGlow"))
            .castShadows = false;
        auto& trail = root.AddComponent<TrailRenderer>();
        trail.time = 0.3f;
        trail.startWidth = 0.25f;
        trail.startColor = Color(0.4f, 1, 0.5f, 1);
        // The end colour has zero alpha, so the tail fades out instead of stopping at a hard edge.
        trail.endColor = Color(0.2f, 1, 0.4f, 0);
        trail.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "LifeOrbTrail"));
        root.AddComponent<LifeOrbScript>().lifeAmount = lifeAmount;
    });
}

}  // namespace rezo

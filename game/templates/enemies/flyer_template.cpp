/*
 * Builds the meshes of a flying enemy once, then returns a template whose function fits out a bare
 * root object with them. That function works from the physics inwards: body and colliders, the
 * sensing trigger, the drawn parts and particles, the life bar, and last the behaviour. The
 * behaviour comes last because it is handed references to the pieces made before it. The root
 * carries the rigidbody and solid colliders, while the looks and effects hang from a child raised
 * to flight height.
 */
#include "game/templates/enemies/flyer_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "game/enemies/enemy_fly_behavior.h"
#include "game/templates/enemies/enemy_parts.h"

namespace rezo {

namespace {
// Height above the root, which itself stays at floor level. The colliders, the sensing trigger,
// the drawn body and the life bar all add this offset, so changing it moves them together; the bar
// ends up at 1.3 + 0.75 = 2.05.
constexpr float kFlightHeight = 1.3f;
}

TemplateRef FlyerTemplate() {
    const Color magenta(0.85f, 0.2f, 0.75f), dark(0.18f, 0.12f, 0.2f), glow(1.0f, 0.85f, 0.3f);
    std::vector<MeshPart> parts = {
        {Primitives::Sphere(0.32f, 4, 2), {0, 0, 0}, {0, 0, 0}, magenta},  // the core: an octahedron
    };
    // Yaws of 45, 135, 225 and 315 degrees put the arms on the diagonals. At 45 the rotor's centre
    // is about (0.39, 0, 0.39), and the arm's box is centred halfway there, turned by the same yaw
    // so its long side runs outwards.
    for (int i = 0; i < 4; ++i) {
        const float yaw = 45.0f + 90.0f * static_cast<float>(i);
        const Vec3 out = Euler({0, yaw, 0}) * Vec3(0, 0, 0.55f);
        parts.push_back({Primitives::Box({0.08f, 0.06f, 0.6f}), out * 0.5f, {0, yaw, 0}, dark});
        parts.push_back({Primitives::Cylinder(0.2f, 0.04f, 6), out + Vec3(0, 0.04f, 0), {0, 0, 0}, magenta});
    }
    const MeshRef body = BuildParts("FlyerBody", parts);
    const MeshRef core = BuildParts("FlyerCore", {{Primitives::Sphere(0.14f, 6, 4), {0, 0, 0}, {0, 0, 0}, glow}});
    // The two meshes are captured, so all flyers made from one template share them; the components
    // below are added for each root.
    return std::make_shared<Template>("Flyer", [body, core](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Enemy"));
        root.SetTag("Enemy");
        RigidbodyDef def;
        def.mass = 1;
        def.useGravity = false;
        def.drag = 0;
        auto& rigid = root.AddComponent<Rigidbody>(def);
        // With gravity off and the vertical position frozen, collisions can push it sideways but
        // cannot lift, drop or tip it. Zero drag lets it keep its speed between pushes.
        rigid.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
        // Above the floor, so only walls, props and bodies turn it.
        auto& capsule = root.AddComponent<CapsuleCollider>(0.5f, 1.0f, CapsuleAxis::Y, Vec3(0, kFlightHeight, 0));
        // Smaller than the capsule and disabled at first, so the capsule alone is solid at the
        // start. Both are handed to the behaviour below.
        auto& fallen = root.AddComponent<SphereCollider>(0.35f, Vec3(0, kFlightHeight, 0));
        fallen.SetEnabled(false);
        root.AddComponent<AudioSource>();

        GameObject& sense = GameObject::CreateChild("Sense", root.transform());
        // The trigger reaches 0.9 where the solid capsule reaches 0.5, so it overlaps a body
        // before the two collide. It needs an object of its own to sit on a different layer from
        // the root.
        sense.SetLayer(LayerMask::NameToLayer("Hazard"));
        sense.AddComponent<SphereCollider>(0.9f, Vec3(0, kFlightHeight, 0)).SetIsTrigger(true);

        MaterialRef standard = MakeMaterial("Rezo/Lit", Color::white, "FlyerStandard");
        GameObject& shape = GameObject::CreateChild("Body", root.transform());
        // The core, shimmer, explosion and hit burst are children of this object, so they need no
        // height of their own and follow it when it moves.
        shape.transform().SetLocalPosition({0, kFlightHeight, 0});
        auto& look = shape.AddComponent<MeshRenderer>(body, standard);
        GameObject& glowCore = GameObject::CreateChild("Core", shape.transform());
        glowCore.AddComponent<MeshRenderer>(core, MakeMaterial("Rezo/Unlit", Color::white, "FlyerGlow"));

        // A running shimmer of sparks behind it while it lives.
        GameObject& trail = GameObject::CreateChild("Shimmer", shape.transform());
        auto& shimmer = trail.AddComponent<ParticleSystem>();
        shimmer.loop = true;
        shimmer.playOnAwake = true;
        // At 14 sparks a second living 0.3 to 0.5 seconds, about four to seven are alive at a
        // time.
        shimmer.rateOverTime = 14;
        shimmer.startLifetime = MinMax(0.3f, 0.5f);
        shimmer.startSpeed = MinMax(0.1f, 0.4f);
        shimmer.startSize = MinMax(0.06f, 0.12f);
        shimmer.startColor = Color(1, 0.5f, 0.95f, 1);
        shimmer.startColorAlt = Color(1, 0.85f, 0.3f, 1);
        shimmer.colorOverLifeEnd = Color(1, 1, 1, 0);
        shimmer.castShadows = false;
        shimmer.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "FlyerShimmer"));

        GameObject& blast = GameObject::CreateChild("Explosion", shape.transform());
        ParticleSystem& boom = AddBurst(blast, 48, MinMax(0.3f, 0.7f), MinMax(4, 9), MinMax(0.15f, 0.35f),
                                        Color(1, 0.75f, 0.25f, 1), Color(1, 0.3f, 0.6f, 1), "FlyerExplosion");
        boom.drag = 2;
        auto& boomSound = blast.AddComponent<AudioSource>();
        boomSound.clip = SoundLibrary::Get("explosion");
        GameObject& hitFx = GameObject::CreateChild("HitBurst", shape.transform());
        ParticleSystem& burst = AddBurst(hitFx, 10, MinMax(0.15f, 0.3f), MinMax(2, 4), MinMax(0.05f, 0.1f),
                                         Color(1, 0.6f, 0.95f, 1), Color(1, 1, 1, 1), "FlyerHit");


        Image* fill = nullptr;
        AddLifeBar(root, kFlightHeight + 0.75f, 0.9f, Color(0.95f, 0.35f, 0.85f, 1), fill);

        // Must be added before the GetComponent below, which looks it up on the root.
        root.AddComponent<Animator>(AnimatorController::Get("flyer"));
        auto& flyer = root.AddComponent<EnemyFlyBehavior>();
        flyer.kind = EnemyKind::Flyer;
        flyer.rigid = rigid;
        flyer.anim = root.GetComponent<Animator>();
        flyer.hurtEffect = burst;
        // Four pistol shots: it dies fast, if it can be hit.
        flyer.life = 40;
        flyer.speed = 3.5f;
        flyer.rotateForce = 240;
        flyer.explotion = boom;
        flyer.particle = shimmer;
        flyer.sphereCol = fallen;
        flyer.capsuleCol = capsule;
        FitStatusEffects(flyer, root, look, "Flyer", standard);
        FitHitAndDropSounds(flyer);
        // AddLifeBar has set `fill` by now; it starts null, so this line has to stay after that
        // call.
        flyer.fillDirection = *fill;
    });
}

}  // namespace rezo

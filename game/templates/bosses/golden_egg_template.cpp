/*
 * Assembles a breakable object in a room from siblings: a portal that starts inactive, the egg
 * with its collider, spinning shell and light, and a separate holder for the break's particles and
 * sound. The egg's mesh is shaped once from a sphere and then shared. The script goes on last,
 * when the portal, burst and sound it refers to exist, and the caller gets that script back.
 */
#include "game/templates/bosses/golden_egg_template.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/math/vector_math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "game/bosses/golden_egg_script.h"
#include "game/dungeon/arena_portal.h"
#include "game/dungeon/portal.h"
#include "game/effects/rotate_object.h"
#include "game/templates/bosses/boss_parts.h"
#include "game/templates/dungeon/teleport_portal_template.h"

#include <cmath>
#include <memory>

namespace rezo {
namespace {

constexpr float kEggHeight = 1.1f;  // the egg's middle over the floor

// An egg: a sphere drawn out upwards and narrower at its top.
MeshRef EggMesh() {
    static const MeshRef mesh = [] {
        Mesh m = Primitives::Sphere(0.62f, 32, 24);
        for (Vertex& v : m.vertices) {
            // Runs from -1 at the bottom to 1 at the top. The lower half keeps its full width, and
            // the upper half narrows to 0.82 at the tip; halfway up, at 0.5, the factor is 0.91.
            const float up = v.position.y / 0.62f;
            const float narrow = 1.0f - 0.18f * std::max(0.0f, up);
            v.position = Vec3(v.position.x * narrow, v.position.y * 1.3f, v.position.z * narrow);
            // Normals are divided by the scale that positions are multiplied by, then brought back
            // to unit length; scaling them like positions would tilt the shading.
            v.normal = Normalized(Vec3(v.normal.x / narrow, v.normal.y / 1.3f, v.normal.z / narrow));
        }
        MeshBuilder b;
        b.Append(m);
        return b.BuildShared("GoldenEgg");
    }();
    return mesh;
}

}  // namespace

GoldenEggScript& BuildGoldenEgg(GameObject& room, const ModuleGoldenEgg& def, std::vector<Ref<GameObject>>& markers) {
    // The portal first, hidden until the egg is broken.
    Portal& portal = BuildTeleportPortal(room, def.portal, markers);
    GameObject& way = portal.gameObject();
    way.SetName("EggPortal");
    way.SetLayer(LayerMask::NameToLayer("Sensor"));
    // The trigger rises from the portal's origin to 2 above it, as its centre is at 1.
    way.AddComponent<BoxCollider>(Vec3(2.2f, 2, 2.2f), Vec3(0, 1, 0)).SetIsTrigger(true);
    way.AddComponent<ArenaPortal>();
    way.SetActive(false);

    GameObject& egg = BossPart(room, "GoldenEgg", def.position + Vec3{0, kEggHeight, 0});
    egg.SetLayer(LayerMask::NameToLayer("Boss"));
    RigidbodyDef bodyDef;
    bodyDef.isKinematic = true;
    bodyDef.useGravity = false;
    egg.AddComponent<Rigidbody>(bodyDef);
    // Slightly larger than the shell, whose half height is 0.62 * 1.3 = 0.806, so the whole egg
    // lies inside it.
    egg.AddComponent<SphereCollider>(0.85f);
    GameObject& shell = BossPart(egg, "Shell", {0, 0, 0});
    MaterialRef gold = MakeMaterial("Rezo/Lit", Color(1.0f, 0.78f, 0.22f), "GoldenEgg");
    gold->SetColor("_EmissionColor", Color(0.55f, 0.38f, 0.05f));
    AddLook(shell, EggMesh(), gold);
    // The spin is on the shell alone, so the body, its collider and the light do not turn with it.
    shell.AddComponent<RotateObject>().speed = 0.6f;
    // A soft gold light and a rise of sparkles under it: it reads from the doorway.
    GameObject& shine = BossPart(egg, "Shine", {0, 0.3f, 0});
    auto& light = shine.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color(1.0f, 0.8f, 0.3f);
    light.range = 6;
    light.intensity = 1.6f;
    BurstDef sparkle;
    sparkle.lifetime = MinMax(0.8f, 1.6f);
    sparkle.speed = MinMax(0.2f, 0.6f);
    sparkle.size = MinMax(0.06f, 0.14f);
    sparkle.from = Color(1.0f, 0.9f, 0.5f, 1);
    sparkle.to = Color(1.0f, 0.7f, 0.2f, 1);
    sparkle.radius = 0.7f;
    // Below zero, so the sparkles drift upwards.
    sparkle.gravity = -0.3f;
    AddGlow(shine, sparkle, 8, 20, "EggSparkle");

    // A child of the room and not of the egg, so hiding or removing the egg does not cut off the
    // burst or its sound.
    GameObject& shards = BossPart(room, "EggShards", def.position + Vec3{0, kEggHeight, 0});
    BurstDef burstDef;
    burstDef.count = 40;
    burstDef.lifetime = MinMax(0.5f, 1.1f);
    burstDef.speed = MinMax(3, 7);
    burstDef.size = MinMax(0.12f, 0.3f);
    burstDef.from = Color(1.0f, 0.85f, 0.3f, 1);
    burstDef.to = Color(1.0f, 0.6f, 0.1f, 1);
    burstDef.gravity = 1.5f;
    auto& burst = AddBurst(shards, burstDef, "EggShards");
    auto& sound = shards.AddComponent<AudioSource>();
    sound.clip = SoundLibrary::Get("explosion");
    sound.playOnAwake = false;

    auto& script = egg.AddComponent<GoldenEggScript>();
    script.portal = way;
    script.breakBurst = burst;
    script.breakSound = sound;
    return script;
}

}  // namespace rezo

/*
 * A kit of small builders that enemy recipes call to equip an object. Some fill in fields of an
 * existing enemy, others add child objects or components and return a reference so the caller can
 * tune them or wire them up. The parts that change colour hang together: AddFlashingRenderer makes
 * the main renderer, and AddMirroredPart ties further parts to it, so the main one must exist
 * first.
 */
#include "game/templates/enemies/enemy_parts.h"

#include "engine/math/vector_math.h"
#include "engine/render/material_mirror.h"
#include "engine/render/mesh_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/audio/sound_library.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/line_renderer.h"
#include "game/enemies/altered_enemy.h"
#include "game/enemies/enemy.h"
#include "game/enemies/life_bar_facing.h"

namespace rezo {

// The prefix only goes into the material names; the tints are the same for each enemy. The
// standard look is the caller's own material, kept so that it can be put back after an effect.
void SetEffectLooks(Enemy& enemy, const std::string& prefix, MaterialRef standard) {
    enemy.standarMaterial = std::move(standard);
    enemy.poisonedMaterial = MakeMaterial("Rezo/Lit", Color(0.4f, 1, 0.35f, 1), prefix + "Poisoned");
    enemy.absortionMaterial = MakeMaterial("Rezo/Lit", Color(0.8f, 0.3f, 1, 1), prefix + "Absortion");
    enemy.freezeMaterial = MakeMaterial("Rezo/Lit", Color(0.5f, 0.85f, 1, 1), prefix + "Freeze");
    enemy.fireMaterial = MakeMaterial("Rezo/Lit", Color(1, 0.5f, 0.15f, 1), prefix + "Fire");
    enemy.electricMaterial = MakeMaterial("Rezo/Lit", Color(1, 1, 0.4f, 1), prefix + "Electric");
}

void FitStatusEffects(AlteredEnemy& enemy, GameObject& root, Renderer& shape, const std::string& prefix,
                      MaterialRef standard) {
    // This should be the main renderer, since parts made by AddMirroredPart follow that one and
    // would miss a swap made elsewhere.
    enemy.enemyShape = shape;
    SetEffectLooks(enemy, prefix, std::move(standard));
    GameObject& spark = GameObject::CreateChild("ElectricLine", root.transform());
    auto& line = spark.AddComponent<LineRenderer>();
    line.SetSharedMaterial(MakeMaterial("Rezo/Unlit", Color(0.6f, 0.85f, 1, 1), prefix + "ElectricLine"));
    // A single point makes no segment, so nothing is drawn until more points are set.
    line.SetPositionCount(1);
    enemy.electricLine = line;
    enemy.WhatIsEnemy = LayerMask::GetMask("Enemy");
    enemy.burnSound = SoundLibrary::Get("robot_burn");
    enemy.freezaSound = SoundLibrary::Get("robot_freeze");
    enemy.roboDvidaSound = SoundLibrary::Get("robot_absorb");
}

void FitHitAndDropSounds(Enemy& enemy) {
    enemy.hitSound = SoundLibrary::Get("enemy_hit");
    enemy.dropSound = SoundLibrary::Get("orb_drop");
}

// The bar is a child of the root, so it moves with the enemy and goes with it. The pointer written
// to fill belongs to that child and must not be used after the child is destroyed.
GameObject& AddLifeBar(GameObject& root, float height, float width, Color fillColor, Image*& fill) {
    GameObject& hud = GameObject::CreateChild("LifeHUD", root.transform());
    hud.transform().SetLocalPosition({0, height, 0});
    auto& hudRect = hud.AddComponent<RectTransform>();
    hudRect.sizeDelta = Vec2(width, 0.14f);
    hud.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    UiBuilder::CreateImage("Back", hudRect, Vec2(0.5f), Vec2(0), Vec2(width, 0.14f), Color(0.1f, 0.1f, 0.1f, 0.8f));
    // Narrower than the backing, to leave a dark rim: a width of 1.1 gives a fill of 1.04, or 0.03
    // on each side. The width therefore has to be above 0.06.
    Image& bar = UiBuilder::CreateImage("Fill", hudRect, Vec2(0.5f), Vec2(0), Vec2(width - 0.06f, 0.09f), fillColor);
    // A filled image is cut off by its fill amount, so the bar shortens without its rectangle
    // being resized.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    fill = &bar;
    hud.AddComponent<LifeBarFacing>();
    return hud;
}

ParticleSystem& AddBurst(GameObject& o, int count, MinMax lifetime, MinMax speed, MinMax size, Color from, Color to,
                         const char* materialName) {
    auto& p = o.AddComponent<ParticleSystem>();
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 0.2f;
    p.rateOverTime = 0;
    p.bursts = {{0, count}};
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.25f;
    p.startLifetime = lifetime;
    p.startSpeed = speed;
    p.startSize = size;
    p.startColor = from;
    p.startColorAlt = to;
    p.colorOverLifeEnd = Color(1, 1, 1, 0);
    p.castShadows = false;
    p.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, materialName));
    return p;
}

ParticleSystem& AddBreakdownEffect(GameObject& root, float height, Color spark) {
    GameObject& sparksObject = GameObject::CreateChild("DeathSparks", root.transform());
    sparksObject.transform().SetLocalPosition({0, height, 0});
    ParticleSystem& sparks = AddBurst(sparksObject, 36, MinMax(0.25f, 0.6f), MinMax(3.0f, 7.0f), MinMax(0.06f, 0.16f),
                                      spark, Color(1, 0.45f, 0.1f, 1), "EnemySparks");
    sparks.gravityModifier = 0.8f;
    sparks.drag = 1.5f;
    sparks.sizeOverLifeEnd = 0.3f;
    // The smoke hangs under the sparks object, so it sits at the same height and is reached
    // through the one system that is returned.
    GameObject& smokeObject = GameObject::CreateChild("DeathSmoke", sparksObject.transform());
    ParticleSystem& smoke = AddBurst(smokeObject, 14, MinMax(0.6f, 1.1f), MinMax(0.4f, 1.2f), MinMax(0.35f, 0.6f),
                                     Color(0.35f, 0.36f, 0.4f, 0.8f), Color(0.2f, 0.2f, 0.22f, 0.7f), "EnemySmoke");
    smoke.gravityModifier = -0.15f;  // drifts up
    smoke.drag = 2;
    // Above 1, so the puffs swell as they fade.
    smoke.sizeOverLifeEnd = 1.8f;
    return sparks;
}

Rigidbody& AddHoverBody(GameObject& root, float mass, float drag) {
    RigidbodyDef bodyDef;
    bodyDef.mass = mass;
    // The body hovers (its height is held) and so has no floor friction: drag lets a push or a
    // bullet's blow die out within a metre or two instead of sliding it across the room.
    bodyDef.drag = drag;
    auto& body = root.AddComponent<Rigidbody>(bodyDef);
    // Both constraints go into one mask. With the height frozen, pushes act only across the floor,
    // and gravity cannot pull the body down.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    return body;
}

MeshRenderer& AddFlashingRenderer(GameObject& o, MeshRef mesh, MaterialRef standard, Color flash,
                                  const std::string& name) {
    MaterialRef rim = MakeMaterial("Rezo/RimGlow", flash, name + "Flash");
    rim->SetFloat("_FresnelPower", 0);
    auto& look = o.AddComponent<MeshRenderer>(std::move(mesh), standard);
    // The order is fixed: the standard look comes first and the rim second. The standard material
    // is used twice here, so it is copied above and not moved.
    look.SetSharedMaterials({standard, rim});
    return look;
}

// The position is relative to the parent, and the new part is returned so that it can be the
// parent of the next one, as in a jointed limb.
GameObject& AddMirroredPart(GameObject& parent, const char* name, const Vec3& at, MeshRef mesh, MeshRenderer& look) {
    GameObject& part = GameObject::CreateChild(name, parent.transform());
    part.transform().SetLocalPosition(at);
    // Starts with the material the main renderer has now, so the part looks right before the
    // mirror first copies anything.
    part.AddComponent<MeshRenderer>(std::move(mesh), look.sharedMaterial());
    part.AddComponent<MaterialMirror>().source = look;
    return part;
}

MeshRef BuildParts(const std::string& name, const std::vector<MeshPart>& parts) {
    MeshBuilder b;
    // Each piece is turned about its own origin and then moved into place at its original size.
    // The tint goes into the mesh itself, so pieces of different colours can share one white
    // material.
    for (const MeshPart& p : parts) b.Append(p.mesh, TRS(p.at, Euler(p.euler), Vec3(1)), p.color);
    return b.BuildShared(name);
}

}  // namespace rezo

#pragma once
// The pieces every enemy template is made of: its looks for the status effects, the floating
// life bar, bursts of particles, the hovering body and a material slot pair for the hurt flash.

#include "engine/core/game_object.h"
#include "engine/math/types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"

#include "engine/render/mesh.h"

#include <string>
#include <vector>

namespace rezo {

class Enemy;

class AlteredEnemy;

// Fills the enemy's standard look and the five effect looks, named after `prefix`.
void SetEffectLooks(Enemy& enemy, const std::string& prefix, MaterialRef standard);

// What an enemy that takes the status effects needs for them: `shape` wearing the effect looks,
// the electric chain's line and layers, and the burn, freeze and absorption sounds.
void FitStatusEffects(AlteredEnemy& enemy, GameObject& root, Renderer& shape, const std::string& prefix,
                      MaterialRef standard);

// The sounds of a hit and of a dropped life orb.
void FitHitAndDropSounds(Enemy& enemy);

// A world-space life bar `height` above the root, `width` wide. Returns its holder; `fill` is the
// filled image the enemy sets.
GameObject& AddLifeBar(GameObject& root, float height, float width, Color fillColor, Image*& fill);

// A one-shot burst of soft dots from a small sphere, fading as they fly.
ParticleSystem& AddBurst(GameObject& o, int count, MinMax lifetime, MinMax speed, MinMax size, Color from, Color to,
                         const char* materialName);

// A breakdown: sparks thrown out `height` above the root, then a slower puff of smoke.
ParticleSystem& AddBreakdownEffect(GameObject& root, float height, Color spark);

// The body of a hovering enemy: its height held and its rotation left to its code.
Rigidbody& AddHoverBody(GameObject& root, float mass, float drag);

// A renderer whose slot 0 is the look the effects swap and slot 1 the rim of the hurt flash.
MeshRenderer& AddFlashingRenderer(GameObject& o, MeshRef mesh, MaterialRef standard, Color flash,
                                  const std::string& name);

// A child part drawn with `mesh` that wears whatever `look` wears (effect colours, the hurt flash,
// the dissolve).
GameObject& AddMirroredPart(GameObject& parent, const char* name, const Vec3& at, MeshRef mesh, MeshRenderer& look);

// Merges primitives, each placed and tinted, into one shared mesh.
struct MeshPart {
    Mesh mesh;
    Vec3 at{0, 0, 0};
    Vec3 euler{0, 0, 0};
    Color color = Color::white;
};
MeshRef BuildParts(const std::string& name, const std::vector<MeshPart>& parts);

}  // namespace rezo

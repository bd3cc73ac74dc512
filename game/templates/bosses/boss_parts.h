#pragma once
// Pieces the boss templates share: a child part with its look, one-shot particle bursts, the
// explosion left by a death, and the win orb, a beaten boss's way out of its room.

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/math/types.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

#include <string>

namespace rezo {

// How far above its feet a boss's origin stands: level with the player's, so the pushes of its
// blows (from its position to the player's) run along the ground.
inline constexpr float BossPivotHeight = 1.0f;

// A child of `parent` at a local position and rotation (Euler degrees).
GameObject& BossPart(GameObject& parent, const std::string& name, const Vec3& position, const Vec3& euler = {0, 0, 0});
// A mesh renderer that casts shadows.
MeshRenderer& AddLook(GameObject& o, MeshRef mesh, MaterialRef material);

struct BurstDef {
    int count = 20;
    MinMax lifetime{0.4f, 0.8f};
    MinMax speed{2, 5};
    MinMax size{0.2f, 0.4f};
    Color from = Color::white;
    Color to = Color::white;
    float radius = 0.3f;
    float gravity = 0;
    float drag = 0;
    float sizeEnd = 1;
    bool alpha = false;  // smoke blends, sparks add
};
// A one-shot burst that waits for Play.
ParticleSystem& AddBurst(GameObject& o, const BurstDef& def, const std::string& material);

// A glow that streams particles of `def` all the time, `rate` a second.
ParticleSystem& AddGlow(GameObject& o, const BurstDef& def, float rate, int maxParticles, const std::string& material);

// A burst of fire and smoke that plays once where it is made.
TemplateRef BossExplosionTemplate(const std::string& name, Color fire, float scale);

// The win orb: a floating light tagged "WinOrb" that the player's hit box takes to the next scene.
void BuildWinOrb(GameObject& root);

}  // namespace rezo

#pragma once
// Bullet templates: the recipes of the pooled projectiles. A copy carries a body, a sphere
// collider, the type's mesh and material, a trail, a glowing head, an impact burst and
// BulletBehavior. Templates are stored inactive, so pooled copies wait for their owner to
// activate them.

#include "engine/core/template.h"
#include "engine/physics/layer_mask.h"
#include "game/player/bullet.h"

#include <string>
#include <vector>

namespace rezo {

struct Pasiva;

// How hard the copies push each other apart (PullApartBullet); a radius of 0 leaves them alone.
struct BulletSpacing {
    LayerMask bulletToApart;
    float ratio = 0;
    float speed = 0;
};

// Enemy bullets nearer each other than this push apart, by this strength.
inline constexpr float kEnemyBulletSpacing = 0.9f;
inline constexpr float kEnemyBulletSpread = 3.0f;

struct BulletTemplateDef {
    std::string name = "PlayerBullet";
    Bullet* bullet = nullptr;            // the copies' type (for the player: a gun's own asset)
    std::vector<Bullet*> actualBullet;   // the types SeleccionarBala takes from
    bool playerBullet = true;            // tag "bullet" and the player's bullet layer
    LayerMask Enemies;                   // homing targets
    std::vector<const Pasiva*> pasivas;  // shown by the HUD
    BulletSpacing pullApart;             // enemies' bursts fan out
};

TemplateRef BulletTemplate(const BulletTemplateDef& def);

// The player's bullet types in the order of the run state's ActualBullet (weapon pickups name
// them by this index).
const std::vector<std::string>& PlayerBulletTypeNames();
std::vector<Bullet*> PlayerBulletTypes();

// A player bullet template whose type is the writable asset `bulletAsset` (each gun has its own).
TemplateRef PlayerBulletTemplate(const std::string& bulletAsset);
// An enemy bullet template of the type `bulletType`; its actualBullet[0] is that type. Its
// copies keep apart from each other, so a burst fans out.
TemplateRef EnemyBulletTemplate(const std::string& bulletType);

}  // namespace rezo

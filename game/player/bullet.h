#pragma once
// Bullet: a bullet type (a data asset of data/bullets/): launch, damage, flight modes, the five
// status effects with their looks and chances, and the bullet's own look and sound. It is the
// one definition for the player's, the enemies' and the bosses' projectiles.

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rezo {

// The look of a bullet's trail, read by the bullet templates when they build a bullet.
struct BulletTrail {
    float time = 0.15f;
    float startWidth = 0.12f;
};

// A designer-authored bullet type. Unlike other assets, bullet types are writable: the player's
// weapon change copies a type into the player's bullet asset in memory (SeleccionarBala).
struct Bullet {
    std::string bulletName;  // display name; no behaviour reads it
    bool enemyBullet = false;
    float speed = 0;     // launch strength, homing gain and speed after a bounce
    float upForce = 0;   // upward part of the launch impulse
    float knockback = 0;
    float damage = 0;
    float lifeTime = 0;  // seconds of flight
    bool bounce = false;
    bool useGravity = false;
    float gravityForce = 0;
    float recoil = 0;    // largest sideways spread, a fraction of speed
    bool follow = false;
    float rangeFollow = 0;

    bool bulletPoisoned = false;
    MaterialRef poisonMaterial;
    float poisonPorcentage = 0;
    bool lifeAbsortionBullet = false;
    MaterialRef absortionMaterial;
    float absortionPorcentage = 0;
    bool freezeBullet = false;
    MaterialRef freezeMaterial;
    float freezePorcentage = 0;
    bool fireBullet = false;
    MaterialRef fireMaterial;
    float firePorcentage = 0;
    bool electricBullet = false;
    MaterialRef electricMaterial;
    float electricPorcentage = 0;

    MeshRef mesh;
    MaterialRef material;
    BulletTrail trail;  // designer reference for the templates; never copied
    MaterialRef trailMaterial;
    float hitRadio = 0.1f;  // radius of the sphere collider
    AudioClipRef sound;     // played at each launch; may be empty
    bool beetleBullet = false;

    std::string name;  // the asset's name (its content file); the weapon change overwrites it

    // The asset's text form in log lines: its name and kind.
    std::string ToString() const { return name + " (Bullet)"; }
};

// Reads a bullet type file (see data/bullets/README.md).
Bullet ReadBullet(JsonReader& reader, const std::string& name);

// The bullet types of data/bullets/, loaded once on first use and kept for the whole process.
class BulletLibrary {
public:
    static BulletLibrary& Get();

    // Loads every *.json file of a folder, in name order; a bad file is a ContentError.
    void LoadDirectory(const std::string& folder);
    // The type of that name, or null.
    Bullet* Find(const std::string& name);
    // The type of that name; a missing one is a ContentError naming `file`.
    Bullet& Require(const std::string& name, const std::string& file = "data/bullets");
    std::vector<std::string> Names() const;

private:
    AssetLibrary<Bullet> bullets_;
};

}  // namespace rezo

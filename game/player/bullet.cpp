/*
 * Reads bullet type files into Bullet values and keeps them in one library for the process. The
 * first BulletLibrary::Get loads the bullets folder, running ReadBullet on its files; later calls
 * return the same library. ReadBullet takes the plain numbers first, then the five effects through
 * ReadEffect, then the look and sound. Lookups by name go through Find, or through Require where a
 * missing type must stop the load.
 */
#include "game/player/bullet.h"

#include "engine/audio/sound_library.h"
#include "engine/content/asset_library.h"
#include "game/player/asset_looks.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace rezo {
namespace {

// Each effect: its flag, its look (a tint of the effect when the file gives none) and its chance.
struct EffectFields {
    const char* flag;
    const char* material;
    const char* porcentage;
    Color look;
};

// Fills one effect's three Bullet fields through the references. The material is set even when the
// flag is false, and a fallback is named after the bullet and field, such as "name.fireMaterial".
// The chance is a percentage from 0 to 100 and is 0 when left out, even if the flag is true.
void ReadEffect(JsonReader& r, const EffectFields& f, const std::string& name, bool& flag, MaterialRef& material,
                float& porcentage) {
    flag = r.OptionalBool(f.flag, false);
    material = ReadOptionalMaterial(r, f.material, name + "." + f.material);
    if (!material) material = MakeMaterial("Rezo/Lit", f.look, name + "." + f.material);
    porcentage = r.OptionalFloat(f.porcentage, 0, 0, 100);
}

}  // namespace

Bullet ReadBullet(JsonReader& r, const std::string& name) {
    Bullet b;
    b.name = name;
    b.bulletName = r.String("bulletName");
    b.enemyBullet = r.OptionalBool("enemyBullet", false);
    b.speed = r.Float("speed", 0, 1000);
    // The one number here whose range goes below zero.
    b.upForce = r.OptionalFloat("upForce", 0, -1000, 1000);
    b.knockback = r.OptionalFloat("knockback", 0, 0, 1000);
    b.damage = r.Float("damage", 0, 100000);
    b.lifeTime = r.Float("lifeTime", 0, 600);
    b.bounce = r.OptionalBool("bounce", false);
    b.useGravity = r.OptionalBool("useGravity", false);
    b.gravityForce = r.OptionalFloat("gravityForce", 0, 0, 100);
    b.recoil = r.OptionalFloat("recoil", 0, 0, 10);
    b.follow = r.OptionalBool("follow", false);
    b.rangeFollow = r.OptionalFloat("rangeFollow", 0, 0, 1000);
    // The arguments after the name must belong to the same effect as the field names in the
    // braces; the types alone would not reveal a mix-up between two effects.
    ReadEffect(r, {"bulletPoisoned", "poisonMaterial", "poisonPorcentage", Color(0.35f, 0.95f, 0.25f)}, name,
               b.bulletPoisoned, b.poisonMaterial, b.poisonPorcentage);
    ReadEffect(r, {"lifeAbsortionBullet", "absortionMaterial", "absortionPorcentage", Color(0.75f, 0.2f, 0.9f)}, name,
               b.lifeAbsortionBullet, b.absortionMaterial, b.absortionPorcentage);
    ReadEffect(r, {"freezeBullet", "freezeMaterial", "freezePorcentage", Color(0.45f, 0.85f, 1.0f)}, name,
               b.freezeBullet, b.freezeMaterial, b.freezePorcentage);
    ReadEffect(r, {"fireBullet", "fireMaterial", "firePorcentage", Color(1.0f, 0.45f, 0.1f)}, name, b.fireBullet,
               b.fireMaterial, b.firePorcentage);
    ReadEffect(r, {"electricBullet", "electricMaterial", "electricPorcentage", Color(1.0f, 0.95f, 0.3f)}, name,
               b.electricBullet, b.electricMaterial, b.electricPorcentage);
    b.mesh = ReadMeshParts(r, "mesh", name);
    b.material = ReadMaterial(r, "material", name);
    if (std::optional<JsonReader> t = r.OptionalObject("trail")) {
        // The struct's own values serve as defaults: a trail giving only a time of 0.3 keeps the
        // start width of 0.12, and a file without a trail keeps 0.15 and 0.12.
        b.trail.time = t->OptionalFloat("time", b.trail.time, 0, 10);
        b.trail.startWidth = t->OptionalFloat("startWidth", b.trail.startWidth, 0, 10);
        t->Finish();
    }
    b.trailMaterial = ReadOptionalMaterial(r, "trailMaterial", name + ".trail");
    if (!b.trailMaterial) b.trailMaterial = MakeMaterial("Rezo/Particle", Color::white, name + ".trail");
    // The lower bound is above zero so that a file cannot ask for a collider of no size.
    b.hitRadio = r.Float("hitRadio", 0.01f, 100);
    const std::string sound = r.OptionalString("sound", "");
    if (!sound.empty()) {
        // Checked before Get so that an unknown name is reported against this file's "sound"
        // field. A missing or empty name skips the lookup and leaves the clip unset.
        if (!SoundLibrary::Has(sound)) r.Fail("sound", "names \"" + sound + "\", which is not a sound of data/audio");
        b.sound = SoundLibrary::Get(sound);
    }
    b.beetleBullet = r.OptionalBool("beetleBullet", false);
    r.Finish();
    return b;
}

BulletLibrary& BulletLibrary::Get() {
    // Kept for the whole process (bullets outlive scenes); freed again if a bad file stops the load.
    static BulletLibrary* library = [] {
        auto l = std::make_unique<BulletLibrary>();
        l->LoadDirectory(DataPath("bullets"));
        // Ownership is given up only after the load has succeeded. If the load throws, the static
        // stays uninitialised and the next Get tries again.
        return l.release();
    }();
    return *library;
}

void BulletLibrary::LoadDirectory(const std::string& folder) { bullets_.LoadDirectory(folder, ReadBullet); }

// Gives write access to the library's own type, so a change made through the pointer lasts beyond
// the caller.
Bullet* BulletLibrary::Find(const std::string& name) { return bullets_.FindMutable(name); }

Bullet& BulletLibrary::Require(const std::string& name, const std::string& file) {
    Bullet* b = Find(name);
    // The error names the content that asked for the bullet, as passed in file, since the missing
    // type has no file to point to.
    if (!b) throw ContentError(file, "", "names the bullet type \"" + name + "\", which does not exist");
    return *b;
}

std::vector<std::string> BulletLibrary::Names() const { return bullets_.Names(); }

}  // namespace rezo

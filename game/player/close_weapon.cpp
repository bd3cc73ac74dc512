/*
 * Loads melee weapons from JSON and checks their values while reading, so that bad content is
 * reported with the field at fault. ReadCloseWeapon handles one file, and the library runs it over
 * the whole directory on first use.
 */
#include "game/player/close_weapon.h"

#include "game/player/asset_looks.h"

#include <cmath>

namespace rezo {
namespace {

// A hit box needs room in every direction: each half size above 0 and at most `max`.
Vec3 ReadHalfSizes(JsonReader& r, const std::string& field, float max) {
    const Vec3 v = r.Vector3(field);
    for (int i = 0; i < 3; ++i) {
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // rejected too.
        if (!(v[i] > 0) || v[i] > max) {
            r.Fail(field, "needs three half sizes above 0 and at most " + std::to_string(static_cast<int>(max)));
        }
    }
    return v;
}

Vec3 ReadOffset(JsonReader& r, const std::string& field, float max) {
    const Vec3 v = r.Vector3(field);
    for (int i = 0; i < 3; ++i) {
        // Offsets may be negative, so the size is compared: with a max of 10, -10 passes and -10.5
        // fails. NaN needs the separate test because it would slip past the comparison.
        if (!std::isfinite(v[i]) || std::abs(v[i]) > max) {
            r.Fail(field, "must stay within " + std::to_string(static_cast<int>(max)) + " units of the player");
        }
    }
    return v;
}

}  // namespace

CloseWeapon ReadCloseWeapon(JsonReader& r, const std::string& name) {
    CloseWeapon w;
    w.name = name;
    w.weponName = r.String("weponName");
    if (w.weponName.empty()) r.Fail("weponName", "must not be empty");
    w.description = r.String("description");
    w.damage = r.Float("damage", 0, 100000);
    w.knockback = r.Float("knockback", 0, 10000);
    w.StartTimeBtwAtack = r.Float("StartTimeBtwAtack", 0, 60);
    w.posCollision = ReadOffset(r, "posCollision", 10);
    w.atackRange = ReadHalfSizes(r, "atackRange", 10);
    // The prefix sets the asset names apart by weapon: a file named Axe gives "MeleeAxe".
    w.mesh = ReadMeshParts(r, "mesh", "Melee" + name);
    w.material = ReadMaterial(r, "material", "Melee" + name);
    r.Finish();
    return w;
}

const AssetLibrary<CloseWeapon>& CloseWeaponLibrary() {
    static const AssetLibrary<CloseWeapon> library = [] {
        AssetLibrary<CloseWeapon> l;
        l.LoadDirectory(DataPath("melee"), ReadCloseWeapon);
        // An empty directory counts as a content error, so callers can rely on at least one
        // weapon.
        if (l.size() == 0) throw ContentError(DataPath("melee"), "", "holds no melee weapon");
        return l;
    }();
    return library;
}

}  // namespace rezo

/*
 * Equips a player object for shooting by building child objects and wiring them into one
 * ShootScript. The visible gun hangs from a hand, while the fire point and its flash hang from the
 * player itself, so the arm can move without moving the muzzle. Two static name lists, matched by
 * index, then fill the script's guns and bullet templates in the same order.
 */
#include "game/templates/gun_rig.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/player/gun.h"
#include "game/player/shoot_script.h"
#include "game/templates/bullet_template.h"

namespace rezo {
namespace {

// A one-shot burst: with no steady rate and no play on awake, the ten particles appear only when
// something plays the system.
ParticleSystem& AddMuzzleFlash(GameObject& o) {
    auto& p = o.AddComponent<ParticleSystem>();
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 0.05f;
    p.rateOverTime = 0;
    p.bursts = {{0, 10}};
    p.shape = ParticleShape::Cone;
    p.shapeAngle = 18;
    p.shapeRadius = 0.03f;
    p.startLifetime = MinMax(0.05f, 0.12f);
    p.startSpeed = MinMax(3.0f, 7.0f);
    p.startSize = MinMax(0.1f, 0.22f);
    p.startColor = Color(1, 0.85f, 0.35f, 1);
    p.startColorAlt = Color(1, 0.55f, 0.15f, 1);
    p.drag = 4;
    p.sizeOverLifeEnd = 0.3f;
    p.colorOverLifeEnd = Color(1, 0.4f, 0.1f, 0);
    p.castShadows = false;
    p.SetSharedMaterial(MakeMaterial("Rezo/Particle", Color::white, "MuzzleFlash"));
    return p;
}

}  // namespace

const std::vector<std::string>& PlayerGunNames() {
    static const std::vector<std::string> names = {"Pistol", "Rifle", "Shotgun", "Railgun", "Cannon"};
    return names;
}

// Pairs with PlayerGunNames() by index, so a gun added, removed or moved there needs the same
// change here: index 2 gives "Shotgun" and "ShotgunShell".
const std::vector<std::string>& PlayerGunBulletAssets() {
    static const std::vector<std::string> names = {"PistolRound", "RifleRound", "ShotgunShell", "RailSlug",
                                                   "CannonShell"};
    return names;
}

ShootScript& AddGunRig(GameObject& player, const GunRigDef& def) {
    Transform* hand = def.hand ? def.hand : player.transform().Find("ArmR");
    if (!hand) hand = &player.transform();

    // The gun in the hand, pointing along the arm's forward; its look follows the chosen gun.
    GameObject& gun = GameObject::CreateChild("Gun", *hand);
    // The offset suits the parent: beside the body when the gun hangs from the player, down the
    // arm otherwise. A caller that passes the player's own transform as the hand gets the body
    // offset too.
    gun.transform().SetLocalPosition(hand == &player.transform() ? Vec3(0.37f, 0.0f, 0.3f) : Vec3(0, -0.55f, 0.12f));
    gun.AddComponent<MeshRenderer>().castShadows = true;

    // The muzzle stays level on the player itself, so shots fly flat whatever the arm's pose.
    GameObject& firePoint = GameObject::CreateChild("FirePoint", player.transform());
    firePoint.transform().SetLocalPosition({0.37f, kFirePointHeight, 0.75f});
    GameObject& flash = GameObject::CreateChild("MuzzleFlash", firePoint.transform());
    ParticleSystem& flashEffect = AddMuzzleFlash(flash);

    auto& shooter = player.AddComponent<ShootScript>();
    shooter.weponAppearance = gun;
    shooter.JoystickShoot = def.aimStick;
    shooter.firePoint = firePoint.transform();
    shooter.shootParticle = flashEffect;
    shooter.tuto = def.tuto;
    const std::vector<std::string>& guns = PlayerGunNames();
    const std::vector<std::string>& assets = PlayerGunBulletAssets();
    // Weapons and BulletsPosibles grow together, so one index picks a gun and its bullet. A gun
    // the library lacks stops the build, since skipping it would shift the later indices.
    for (size_t i = 0; i < guns.size(); ++i) {
        const Gun* g = GunLibrary().Find(guns[i]);
        if (!g) throw ContentError(DataPath("guns"), guns[i], "the gun rig needs this gun, which does not exist");
        shooter.Weapons.push_back(g);
        shooter.BulletsPosibles.push_back(PlayerBulletTemplate(assets[i]));
    }
    return shooter;
}

}  // namespace rezo

#pragma once
// ShootScript: the player's shooter. While the aim stick is off centre it fires the chosen gun
// at its fire rate from a pool of 15 bullets, empties the magazine, reloads on its own, and for
// charge guns waits for the stick to be held long enough before each shot. The gun is drawn at
// random from the gun list when the shooter starts (always the first one in the tutorial).

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/types.h"
#include "engine/render/particle_system.h"
#include "engine/ui/joystick.h"
#include "game/player/gun.h"

#include <vector>

namespace rezo {

class BulletBehavior;
class CharacterAnimation;
class PlayerMovement;
struct Pasiva;

class ShootScript : public Behaviour {
public:
    // The pool holds 15 bullets; only the first 14 are ever fired.
    static constexpr int kPoolSize = 15;
    // Seconds from the aim stick leaving the centre to the first shot.
    static constexpr float kFirstShotDelay = 0.15f;
    // The recoil given to the character's animation at each shot.
    static constexpr float kShootForce = 0.6f;
    // Frame times that add up to a timer's length end it on that frame despite float rounding
    // (six frames of 1/30 s are a 0.2-s fire interval).
    static constexpr float kTimeEpsilon = 1e-5f;

    const Gun* ActualWeapon = nullptr;
    Ref<GameObject> weponAppearance;  // set by the template
    Ref<Joystick> JoystickShoot;      // set by the template
    Ref<Transform> firePoint;         // set by the template
    TemplateRef bullet;
    bool isShooting = false;
    float shootCounter = 0;
    int ibullet = 0;
    float velRecarga = 0;
    float cargaTiro = 0;
    int activeBullets = 0;
    std::vector<Ref<GameObject>> Bullets;
    Ref<AudioSource> Source;
    // Set by the template when it has a bullet object to give; otherwise the pool's first
    // bullet stands for the bullet template, which is a recipe rather than an object here.
    Ref<BulletBehavior> bulletBehavior;
    Ref<ParticleSystem> shootParticle;  // set by the template
    Ref<CharacterAnimation> animChar;
    std::vector<const Gun*> Weapons;            // set by the template
    std::vector<TemplateRef> BulletsPosibles;   // set by the template, one per gun
    int ran = 0;
    bool tuto = false;  // set by the template

    // Refills the magazine and gives every pooled bullet the run state's bullet type.
    void ChangeWepon();
    void ShootPlayer();
    void Recargar();
    void CargaTiro();

    // Takes a passive into the first free slot of the run state and gives it to the bullets;
    // false when all three slots hold one already.
    bool TakePasiva(const Pasiva& pasiva);
    // Gives every pooled bullet the passives the run state's slots hold, which also shows them
    // in the HUD; they outlast weapon changes and floors.
    void ApplyHeldPasivas();

    // The aim stick's values: the on-screen stick when there is one, else the "aim" input.
    Vec2 AimStick() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowWeapon();
    Ref<PlayerMovement> player;  // the shooter's own player, when it sits on one
};

}  // namespace rezo

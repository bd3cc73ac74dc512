#pragma once
// GoldenEggScript: a golden egg that takes hits like a small boss without fighting back. From
// the first bullet that hits it the HUD's boss bar shows its life ("Golden Egg"); broken, it
// vanishes and the portal placed beside it switches on.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"

namespace rezo {

class HUDController;

class GoldenEggScript : public Behaviour {
public:
    static constexpr float kLife = 350;
    // The bar is full at this life or more.
    static constexpr float kBarLife = 300;

    float eggLife = kLife;
    bool eggDestroyed = false;
    Ref<GameObject> portal;  // designer-set
    Ref<HUDController> gameHUD;
    Ref<Image> bossBar;
    bool goldenEggDiscovered = false;
    // Shown where it breaks: a burst of gold and its sound; designer-set.
    Ref<ParticleSystem> breakBurst;
    Ref<AudioSource> breakSound;

    // Shows the boss bar with the egg's name; at the first hit (and free for a room to call).
    void EnteredRoomWithEgg();

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rezo

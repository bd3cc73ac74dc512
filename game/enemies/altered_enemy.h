#pragma once
// AlteredEnemy: an enemy that suffers the five status effects the player's bullets carry (poison,
// burn, freeze, life absorption, electric shock) and the push of a blow. The melee robot lets one
// poison, burn or freeze run at a time; the shooter and the flyer let them pile up. What a freeze
// does to each kind, and whether a push stops it, each kind says through the hooks below.

#include "game/enemies/enemy.h"

#include "engine/physics/layer_mask.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "game/core/i_altered_effects.h"

namespace rezo {

class AlteredEnemy : public Enemy, public IAlteredEffects {
public:
    Ref<Renderer> enemyShape;
    LayerMask WhatIsEnemy;
    Ref<LineRenderer> electricLine;

    // IAlteredEffects: each starts its routine and returns at once.
    void Poisoned(float damage, int times) override;
    void LifeAbsortion(float absortion) override;
    void Freeze(bool freeze, float time) override;
    void Electric(float damage, float radio) override;
    void Burned(float damage, int times) override;

    bool frozen() const { return freeze; }

protected:
    // Whether a running poison, burn or freeze blocks the next one (`altered`).
    virtual bool GuardsEffects() const { return false; }
    // Whether the electric shock's own damage shows on the life bar at once.
    virtual bool ShockShowsOnBar() const { return false; }
    virtual void FreezeStarted() {}
    virtual void FreezeEnded() {}
    virtual void PushStarted() {}
    virtual void PushEnded() {}

    // `time` impulses about 0.01 s apart along the normalised direction.
    Routine CoKnockback(Vec3 direction, float time, float force);
    void SetShape(const MaterialRef& material);

    bool freeze = false;

private:
    Routine CoPoisoned(float damage, int times);
    Routine CoBurned(float damage, int times);
    Routine CoFreeze(bool freeze, float time);
    Routine CoLifeAbsortion(float absortion);
    Routine CoElectric(float damage, float radio);
    // Poison and burn tick alike: `times` ticks of damage, each 0.4 s in `look`, 0.2 s without.
    Routine Ticks(float damage, int times, MaterialRef look, bool logPoison);
};

}  // namespace rezo

#pragma once
// TrainingDummy: a target of the "Arena" scene for trying the guns. It takes hits and status
// effects like an enemy would but never dies: it flashes the colour of what struck it, shows the
// last effect on a marker above its head, and writes each hit and effect to the log.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/i_altered_effects.h"
#include "game/core/i_damageable.h"

#include <string>

namespace rezo {

class TrainingDummy : public Behaviour, public IDamageable, public IAlteredEffects {
public:
    // Seconds a hit's flash and an effect's marker stay shown (a freeze shows for its own time).
    static constexpr float kFlashTime = 0.15f;
    static constexpr float kMarkerTime = 1.5f;

    Ref<MeshRenderer> body;     // the renderer that flashes; set by the template
    Ref<MeshRenderer> marker;   // the effect marker above the head; set by the template

    // What the dummy has suffered, for the log and for tests.
    float totalDamage = 0;
    int hits = 0;
    std::string lastEffect;
    int effectCount = 0;

    void Hurt(float Damage) override;
    void EnableKnockback(Vec3 direction, float time, float force) override;
    void Poisoned(float damage, int times) override;
    void LifeAbsortion(float absortion) override;
    void Freeze(bool freeze, float time) override;
    void Electric(float damage, float radio) override;
    void Burned(float damage, int times) override;

protected:
    void Awake() override;

private:
    void ShowEffect(const std::string& effect, const std::string& detail, Color color, float seconds);
    Routine CoFlash(Color color, float seconds);
    Routine CoMarker(Color color, float seconds);
    RoutineHandle flash_, marker_;
};

}  // namespace rezo

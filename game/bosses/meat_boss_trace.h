#pragma once
// MeatBossTrace: one flat smear of meat the meat boss leaves on the floor. Fresh, it hurts the
// player a little every physics step the player stands in it; half a second after it was laid
// it starts to fade, stops hurting at half faded, and is gone about 3.36 s after it was laid.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace rezo {

class MeatBossTrace : public Behaviour {
public:
    static constexpr float kFreshTime = 0.5f;
    static constexpr float kFadeRate = 0.35f;

    Ref<SpriteRenderer> meatTraceRender;
    Ref<Collider> traceCollider;
    Color traceColor = Color::white;
    float t = 0;
    bool disappear = false;
    float damage = 2.5f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;

private:
    void DisappearTrace();
    Routine TraceExpired(float time);
};

}  // namespace rezo

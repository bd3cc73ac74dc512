#pragma once
// TrampaPinchos: a spike trap. Every few seconds the spikes rise half out as a warning, come
// fully out and sting the player who steps on them, then sink back.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace rezo {

class TrampaPinchos : public Behaviour {
public:
    static constexpr float kWarning = 0.5f;
    static constexpr float kOut = 1.5f;

    // Designer-set.
    float damage = 40;
    float speed = 0;
    float timeBtwApear = 3;
    Ref<Transform> begin, middle, final;
    Ref<Transform> picos;
    Ref<Collider> coll;

    float timeLeft() const { return timeApear; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine SacarPinchos();
    void MoveSpikes(const Ref<Transform>& to);

    float timeApear = 0;
};

}  // namespace rezo

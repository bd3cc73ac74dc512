#pragma once
// PullApartBullet: keeps bodies of a layer (bullets of one burst) from bunching: every physics
// step it pushes its body away from the nearest other one within its radius, on the level
// plane, the harder the farther apart they are.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"

namespace rezo {

class PullApartBullet : public Behaviour {
public:
    LayerMask bulletToApart;  // the bodies to keep apart; set by the template
    float ratio = 0;          // search radius; set by the template
    float speed = 0;          // strength; set by the template
    Ref<Rigidbody> rigid;

    void ApartBullet();

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace rezo

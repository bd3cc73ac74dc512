#pragma once
// FallCatch: puts the player back where it last stood when it drops far below that, as through
// a gap in the level's colliders, and so ends a fall that would go on for ever. The Oni's room
// during its fight is the exception: a fall through its floor is the way to the game-over menu.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/character_controller.h"

namespace rezo {

class PlayerMovement;

class FallCatch : public Behaviour {
public:
    // How far below the ground it last stood on the player has to be to be caught.
    static constexpr float kCatchDrop = 5.0f;

    Ref<PlayerMovement> movement;
    Ref<CharacterController> character;
    bool hasGround = false;
    Vec3 lastGround{0, 0, 0};

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace rezo

/*
 * Finds its Rigidbody once in Start, then on each physics step changes that body's level velocity
 * by its offset from one neighbour, leaving the vertical speed alone.
 */
#include "game/player/pull_apart_bullet.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <vector>

namespace rezo {

void PullApartBullet::Start() { rigid = GetComponent<Rigidbody>(); }

void PullApartBullet::FixedUpdate() { ApartBullet(); }

void PullApartBullet::ApartBullet() {
    Rigidbody* body = rigid.get();
    if (!body) return;
    const Vec3 here = transform().position();
    const std::vector<Collider*> found = Physics::OverlapSphere(here, ratio, bulletToApart);
    // Nearest first: the first is the body itself, the second its nearest neighbour.
    if (found.size() < 2) return;
    const Vec3 other = found[1]->transform().position();
    // The change adds up over steps: a neighbour 2 units along x with speed 0.5 takes 1 off the x
    // velocity.
    body->SetVelocity(body->velocity() - Vec3((other.x - here.x) * speed, 0, (other.z - here.z) * speed));
}

}  // namespace rezo

#include "game/player/mouse_aim.h"

#include "engine/core/game_object.h"
#include "engine/input/control_system.h"
#include "engine/render/camera.h"

#include <cmath>

namespace rezo {

std::optional<Vec2> MouseAim::AimToward(Vec2 cursor) const {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vec3 origin = transform().position();
    const Transform* muzzle = firePoint.get();
    const float height = muzzle ? muzzle->position().y : origin.y;
    const Ray ray = camera->ScreenPointToRay(cursor);
    if (std::fabs(ray.direction.y) < 1e-4f) return std::nullopt;
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (t <= 0) return std::nullopt;
    const Vec3 hit = ray.origin + ray.direction * t;
    const Vec2 toward(hit.x - origin.x, hit.z - origin.z);
    const float distance = glm::length(toward);
    // The muzzle is `side` to the right of the body's line: turn left by the angle that puts
    // its line of fire through the point (nothing to correct for a point closer than that).
    const float side = muzzle ? transform().InverseTransformPoint(muzzle->position()).x : 0.0f;
    if (distance <= std::fabs(side) + 1e-3f) return toward;
    const float turn = std::asin(side / distance);
    const float c = std::cos(turn), s = std::sin(turn);
    // A turn to the left about the up axis, seen from above (x right, z forward).
    return Vec2(toward.x * c - toward.y * s, toward.x * s + toward.y * c);
}

void MouseAim::OnEnable() {
    Ref<MouseAim> self(this);
    ControlSystem::Get().SetAimResolver([self](Vec2 cursor) -> std::optional<Vec2> {
        const MouseAim* aim = self.get();
        if (!aim || !aim->gameObject().activeInHierarchy()) return std::nullopt;
        return aim->AimToward(cursor);
    });
}

void MouseAim::OnDisable() {
    if (ControlSystem* controls = ControlSystem::Find()) {
        controls->SetAimResolver(nullptr);
        controls->SetAimOrigin(std::nullopt);
    }
}

void MouseAim::LateUpdate() {
    // Where the player shows on screen, for aims the resolver cannot place.
    if (const Camera* camera = Camera::main()) {
        const Vec3 p = camera->WorldToScreenPoint(transform().position());
        if (p.z > 0) ControlSystem::Get().SetAimOrigin(Vec2(p.x, p.y));
    }
}

}  // namespace rezo

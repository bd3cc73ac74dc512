/*
 * Turns an aim onto the target closest to it in angle, on the ground plane: the aim's x and y
 * stand for world x and z. Apply does not ask Wanted, so that is left to its caller.
 */
#include "game/player/aim_assist.h"

#include "engine/core/game_object.h"
#include "engine/input/control_system.h"
#include "engine/math/mathf.h"
#include "game/bosses/boss.h"
#include "game/enemies/enemy.h"
#include "game/enemies/training_dummy.h"
#include "game/settings/player_config.h"

#include <cmath>

namespace rezo {

bool AimAssist::Wanted() {
    const ControlSystem* controls = ControlSystem::Find();
    return controls && controls->lastDevice() == ControlSystem::Device::Pad && PlayerConfig::Get().settings().aimAssist;
}

Vec2 AimAssist::Apply(Vec2 aim, Vec3 from) {
    const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y);
    if (length < 1e-4f) return aim;
    const Vec2 dir(aim.x / length, aim.y / length);
    // Starting at the cone's edge lets one test do both jobs: targets at 8 and then 5 degrees end
    // at 5, and one at 15 is never taken.
    float bestAngle = kConeDegrees;
    std::optional<Vec2> best;
    auto consider = [&](const Vec3& at) {
        const Vec2 to(at.x - from.x, at.z - from.z);
        const float d = std::sqrt(to.x * to.x + to.y * to.y);
        if (d < 0.5f || d > kRange) return;
        // Rounding can push the cosine past 1, where acos gives NaN and a target dead ahead would
        // be missed.
        const float cosine = std::clamp((to.x * dir.x + to.y * dir.y) / d, -1.0f, 1.0f);
        const float angle = std::acos(cosine) * Mathf::Rad2Deg;
        if (angle < bestAngle) {
            bestAngle = angle;
            best = Vec2(to.x / d, to.y / d);
        }
    };
    for (const Enemy* e : FindObjectsOfType<Enemy>()) {
        if (!e->die) consider(e->transform().position());
    }
    for (const Boss* b : FindObjectsOfType<Boss>()) consider(b->transform().position());
    for (const TrainingDummy* t : FindObjectsOfType<TrainingDummy>()) consider(t->transform().position());
    // best has length 1, so a half-pushed stick stays half pushed.
    return best ? *best * length : aim;
}

}  // namespace rezo

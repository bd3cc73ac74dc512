#include "game/autoplay/pc_tactic.h"

#include "engine/core/game_object.h"
#include "game/bosses/pc_boss.h"

namespace rezo {

void PCTactic::Plan(const BossFightView& view, FightPlan& plan) {
    const auto& pc = static_cast<const PCBoss&>(view.boss);
    const Vec3 machine = pc.transform().position();
    plan.threats.push_back({machine, Vec3(0, 0, 0), kMachineKeep, false});
    if (const GameObject* hole = pc.armHole.get(); hole && hole->activeInHierarchy()) {
        const Vec3 at = hole->transform().position();
        // A hole that has stopped is where the arms come: off it, and off the line from it to
        // the player, which a line of arms follows.
        Threat t{at, view.me - at, pc.shadowFollow ? kFollowingKeep : kHoleKeep, false};
        t.hazard = true;
        plan.threats.push_back(t);
        if (!pc.shadowFollow) {
            Threat line{at, view.me - at, 0, true};
            line.hazard = true;
            plan.threats.push_back(line);
        }
    }
    for (const Ref<GameObject>& arm : pc.Arms) {
        const GameObject* a = arm.get();
        if (!a || !a->activeInHierarchy()) continue;
        Threat t{a->transform().position(), Vec3(0, 0, 0), kArmKeep, false};
        t.hazard = true;
        plan.threats.push_back(t);
    }
    // The middle of the room, well in front of the machine (its kit sits at the room's centre).
    if (const Transform* arena = pc.transform().parent()) plan.anchor = {arena->position(), kRoomCircle, 0.6f};
}

std::unique_ptr<BossTactic> MakePCTactic() { return std::make_unique<PCTactic>(); }

}  // namespace rezo

#include "game/autoplay/pc_tactic.h"

#include "engine/core/game_object.h"
#include "game/autoplay/bot_senses.h"
#include "game/bosses/pc_boss.h"

namespace rezo {

namespace {

// A line of arms to keep off: from `from` along `along`, as far as the longest line reaches.
Threat LineOfArms(const Vec3& from, const Vec3& along) {
    Threat t{from, along, 0, true};
    t.hazard = true;
    return t;
}

}  // namespace

void PCTactic::Plan(const BossFightView& view, FightPlan& plan) {
    const auto& pc = static_cast<const PCBoss&>(view.boss);
    const Vec3 machine = pc.transform().position();
    plan.threats.push_back({machine, Vec3(0, 0, 0), kMachineKeep, false});
    const GameObject* first = pc.Arms.empty() ? nullptr : pc.Arms.front().get();
    const bool armsOut = first && first->activeInHierarchy();
    if (const GameObject* hole = pc.armHole.get(); hole && hole->activeInHierarchy()) {
        const Vec3 at = hole->transform().position();
        Threat t{at, Vec3(0, 0, 0), pc.shadowFollow ? kFollowingKeep : kHoleKeep, false};
        t.hazard = true;
        plan.threats.push_back(t);
        if (!pc.shadowFollow) {
            // A stopped hole is where the arms come, in a line towards where the player stands
            // when they do: a dash clears the first, and the way on is across that line.
            if (bot::FlatDistance(at, view.me) < kDashClear) {
                plan.evade = true;
                plan.evadeKeep = kMachineKeep;
            }
            plan.threats.push_back(LineOfArms(at, view.me - at));
        }
    }
    // Once out, the line's heading is the first arm's.
    if (armsOut && pc.bossPhase >= 2) plan.threats.push_back(LineOfArms(first->transform().position(), first->transform().forward()));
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

#include "game/autoplay/meat_tactic.h"

#include "game/autoplay/bot_senses.h"
#include "game/bosses/meat_boss.h"

namespace rezo {

void MeatTactic::Plan(const BossFightView& view, FightPlan& plan) {
    const auto& meat = static_cast<const MeatBoss&>(view.boss);
    const Vec3 at = meat.transform().position();
    // Round the middle of its room, out of the corners a bounce can pin it in.
    if (const GameObject* room = meat.gameObject().parentObject()) plan.anchor = {room->transform().position(), kRoomCircle, 1.0f};
    const GameObject* line = meat.aimTelegraph.get();
    const bool lineOn = line && line->activeInHierarchy();
    if (lineOn && !lineShown_) lineSince_ = view.now;
    lineShown_ = lineOn;
    if (lineOn) {
        // The glowing line is where it will go: a charge along its facing, to keep off; near the
        // launch, the bot turns to the side it will dash to.
        const Vec3 facing = meat.transform().forward();
        plan.threats.push_back({at, facing * 12.0f, kKeep, true});
        if (view.now - lineSince_ > kBraceAfter) {
            plan.lineFrom = at;
            plan.lineAlong = Vec3(facing.x, 0, facing.z);
            plan.lineHalfWidth = kLineHalfWidth;
            plan.dodgeLine = true;
            plan.braceOnly = true;
        }
    } else {
        // Bouncing: keep off the way it is going, and step aside when it comes this way.
        const float speed = bot::Length(bot::Flat(view.velocity));
        const bool moving = speed > 2.0f;
        plan.threats.push_back({at, view.velocity, moving ? kBouncingKeep : kKeep, moving});
        if (moving) {
            const Vec3 along(view.velocity.x / speed, 0, view.velocity.z / speed);
            const Vec3 rel = view.me - at;
            const float ahead = rel.x * along.x + rel.z * along.z;
            if (ahead > 0 && ahead < speed * kWarnSeconds) {
                plan.lineFrom = at;
                plan.lineAlong = along;
                plan.lineHalfWidth = kLineHalfWidth;
                plan.dodgeLine = true;
            }
        }
    }
}

std::unique_ptr<BossTactic> MakeMeatTactic() { return std::make_unique<MeatTactic>(); }

}  // namespace rezo

/*
 * Hurts whoever Boss::HurtPlayer accepts when a collider enters the arm's trigger, as long as the
 * boss found at Awake lives; without a "Boss_PC" object a touch does nothing.
 */
#include "game/bosses/pc_arm_script.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/bosses/pc_boss.h"

namespace rezo {

void PC_ArmScript::Awake() {
    if (GameObject* boss = GameObject::Find("Boss_PC")) r4f4 = boss->GetComponent<PCBoss>();
}

void PC_ArmScript::OnTriggerEnter(Collider& other) {
    const PCBoss* boss = r4f4.get();
    if (!boss || boss->BossIsDead()) return;
    Boss::HurtPlayer(other, transform().position(), kDamage, kKnockbackTime, kKnockbackForce);
}

}  // namespace rezo

/*
 * Turns a module's boss name into a built boss, posed in the room's own coordinates with its
 * origin raised to pivot height, and a way out that starts inactive.
 */
#include "game/templates/bosses/boss_arena.h"

#include "engine/math/vector_math.h"
#include "game/bosses/beetle_boss.h"
#include "game/bosses/oni_boss.h"
#include "game/templates/bosses/beetle_template.h"
#include "game/templates/bosses/boss_parts.h"
#include "game/templates/bosses/oni_template.h"

namespace rezo {

void BuildModuleBoss(GameObject& room, const ModuleBoss& boss, const std::string& nextScene) {
    // Any name but the two tested here leaves the room without a boss.
    if (boss.name == "beetle") {
        static const TemplateRef beetle = BeetleTemplate();
        GameObject& b = GameObject::CreateChild("Beetle", room.transform());
        beetle->BuildInto(b);
        b.transform().SetLocalPosition(boss.pose.position + Vec3{0, BossPivotHeight, 0});
        b.transform().SetLocalRotation(Euler({0, boss.pose.yaw, 0}));
        GameObject& orb = BossPart(room, "WinOrb", boss.wayOut);
        BuildWinOrb(orb);
        orb.SetActive(false);
        b.GetComponent<BeetleBoss>()->portal = orb;
    } else if (boss.name == "oni") {
        OniArenaDef def;
        def.wayOut = boss.wayOut;
        def.nextScene = nextScene;
        OniBoss& oni = BuildOniArena(room, def);
        // Replaces the centre spot and half turn BuildOniArena gave it; the arena kit itself stays
        // at the room's origin.
        oni.transform().SetLocalPosition(boss.pose.position + Vec3{0, BossPivotHeight, 0});
        oni.transform().SetLocalRotation(Euler({0, boss.pose.yaw, 0}));
    }
}

}  // namespace rezo

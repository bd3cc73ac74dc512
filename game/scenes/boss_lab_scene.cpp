#include "game/scenes/boss_lab_scene.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/bosses/beetle_boss.h"
#include "game/bosses/beetle_weak_point.h"
#include "game/bosses/boss.h"
#include "game/scenes/boss_arena_rig.h"
#include "game/scenes/enemy_lab_scene.h"
#include "game/scenes/floor_scenes.h"
#include "game/templates/player_rig.h"
#include "game/templates/ui/game_over_menu_template.h"

#include <algorithm>
#include <cstdlib>

namespace rezo {
namespace {

// K: a tenth of the boss's life off, as a hit would take it (the beetle's tail only while it can
// be hurt).
class BossLabStrike : public Behaviour {
protected:
    void Update() override {
        if (!Input::GetKeyDown(Key::K)) return;
        Boss* boss = FindObjectOfType<Boss>();
        if (!boss || boss->bossIsDead) return;
        if (auto* beetle = dynamic_cast<BeetleBoss*>(boss)) {
            const BeetleWeakPoint* tail = beetle->weakPoint.get();
            if (tail && !tail->isHitable) return;
        }
        boss->bossLife -= boss->maxBossLife / 10;
        Log::Info("Lab strike: " + boss->BossName() + " at " + std::to_string(boss->bossLife));
    }
};

bool IsBossName(const std::string& name) {
    const std::vector<std::string>& names = BossLabNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The boss REZO_LAB names; an enemy kind (the other lab's) or nothing gives the first.
std::string PickedBoss() {
    const char* env = std::getenv("REZO_LAB");
    return env && IsBossName(env) ? env : BossLabNames().front();
}

}  // namespace

const std::vector<std::string>& BossLabNames() {
    static const std::vector<std::string> names{"beetle", "oni"};
    return names;
}

std::string CheckLabSetting() {
    const char* env = std::getenv("REZO_LAB");
    if (!env || IsBossName(env)) return "";
    const std::string problem = CheckEnemyLabSetting();
    return problem.empty() ? "" : problem + ", nor a boss (beetle, oni)";
}

void BuildBossLabScene(Scene& scene) {
    RenderSettings::Reset();
    const std::string boss = PickedBoss();
    GameObject& controller = BuildBossSceneController(scene);
    controller.AddComponent<BossLabStrike>();
    BuildBossSceneSun(scene, Color(1.0f, 0.95f, 0.88f));
    const bool oni = boss == "oni";
    // The player comes first, as on a floor, whose arena is built after it.
    SpawnPlayerRig(controller, oni ? Vec3{0, 0, 9} : Vec3{0, 0, -8});
    BuildBossRoom(oni ? "oni_arena" : "beetle_arena", {0, 0, 0}, nullptr, false, kRezo2FloorSceneName);
    if (oni) BuildGameOverMenu(scene);
}

}  // namespace rezo

/*
 * Maps enemy kind names to templates. EnemyTemplateOfKind builds a new template on a match,
 * AllEnemyTemplates calls it for each listed name, and SpawnKindTemplates picks from that map, so
 * its entries share the map's templates instead of building second ones.
 */
#include "game/templates/enemies/enemy_roster.h"

#include "game/enemies/enemy_kinds.h"
#include "game/templates/enemies/arm_template.h"
#include "game/templates/enemies/flyer_template.h"
#include "game/templates/enemies/robot_template.h"
#include "game/templates/enemies/shooter_template.h"
#include "game/templates/enemies/tank_template.h"
#include "game/templates/enemies/turret_template.h"

namespace rezo {

TemplateRef EnemyTemplateOfKind(std::string_view kind) {
    if (kind == "robot") return RobotTemplate();
    if (kind == "elite") return EliteRobotTemplate();
    if (kind == "turret") return TurretTemplate();
    if (kind == "tank") return TankTemplate();
    if (kind == "arm") return ArmTemplate();
    if (kind == "shooter") return ShooterTemplate();
    if (kind == "flyer") return FlyerTemplate();
    return nullptr;
}

std::map<std::string, TemplateRef> AllEnemyTemplates() {
    std::map<std::string, TemplateRef> all;
    for (std::string_view kind : kEnemyKindNames) all.emplace(std::string(kind), EnemyTemplateOfKind(kind));
    return all;
}

std::vector<TemplateRef> SpawnKindTemplates(const std::map<std::string, TemplateRef>& all) {
    std::vector<TemplateRef> kinds;
    for (std::string_view kind : kSpawnKindNames) {
        const auto found = all.find(std::string(kind));
        // A missing name still takes a slot, as null: skipping it would shift the later templates,
        // and a spawn kind's number is its index here.
        kinds.push_back(found != all.end() ? found->second : nullptr);
    }
    return kinds;
}

}  // namespace rezo

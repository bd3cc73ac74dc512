#pragma once
// The roster: every ordinary enemy's template by its kind name, and the templates of a room's
// spawn kinds in the order of the spawner table.

#include "engine/core/template.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rezo {

// The template of a kind of kEnemyKindNames ("robot", "elite", "turret", "tank", "arm",
// "shooter", "flyer"); null for any other name.
TemplateRef EnemyTemplateOfKind(std::string_view kind);

// A fresh template of every kind, by name.
std::map<std::string, TemplateRef> AllEnemyTemplates();

// Spawn kinds 0..4 from `all`: robot, turret, elite, tank, arm.
std::vector<TemplateRef> SpawnKindTemplates(const std::map<std::string, TemplateRef>& all);

}  // namespace rezo

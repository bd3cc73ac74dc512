#pragma once
// The meat boss: a huge, soft lump of marbled meat with a wet gash of a mouth, two small yellow
// eyes and bone stubs, its launch line glowing on the floor ahead of it while it aims; the smears
// it leaves; and its room's end pad, dark until it dies and lit after.

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "game/dungeon/module_data.h"

#include <string>

namespace rezo {

TemplateRef MeatBossTemplate();
// One smear of meat on the floor (a MeatBossTrace), laid flat by the boss's rotation.
TemplateRef MeatTraceTemplate();

// The meat boss of a boss room where the module stands it, and the room's end pad at the way out:
// dark until the boss dies, then lit, leading to `nextScene`.
void BuildMeatInRoom(GameObject& room, const ModuleBoss& boss, const std::string& nextScene);

}  // namespace rezo

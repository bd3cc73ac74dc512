#pragma once
// TreasureRoom: a room that puts two different weapons on display.

#include "game/dungeon/module.h"

#include "engine/core/template.h"

#include <array>
#include <vector>

namespace rezo {

class TreasureRoom : public Module {
public:
    // Designer-set: at least two of each.
    std::vector<TemplateRef> weaponTemplates;
    std::vector<Ref<Transform>> gunSpawn;

    std::array<int, 2> weaponIndex{0, 0};

    void Awake() override;

protected:
    const char* ModuleExitTag() const override;

private:
    void SpawnWeapons();
};

}  // namespace rezo

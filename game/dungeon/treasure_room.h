#pragma once
// TreasureRoom: a room that puts two different weapons on display.

#include "engine/core/template.h"

#include "game/dungeon/module.h"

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
    // Before the room's first frame, so the weapons stand where the placed room put its stands.
    void Start() override;

protected:
    const char* ModuleExitTag() const override;

private:
    void SpawnWeapons();
};

}  // namespace rezo

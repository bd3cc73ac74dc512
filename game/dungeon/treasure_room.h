#pragma once
// TreasureRoom: a room that puts two different weapons on display, and a passive on each of its
// passive stands.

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
    // Passive pickups, one drawn for each stand, no two alike; set by the template.
    std::vector<TemplateRef> passiveTemplates;
    std::vector<Ref<Transform>> passiveSpawn;

    void Awake() override;
    // Before the room's first frame, so the weapons stand where the placed room put its stands.
    void Start() override;

protected:
    const char* ModuleExitTag() const override;

private:
    void SpawnWeapons();
    void SpawnPassives();
};

}  // namespace rezo

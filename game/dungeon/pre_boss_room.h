#pragma once
// PreBossRoom: The room before a boss; its discovery also shows its last child.

#include "game/dungeon/module.h"

namespace rezo {

class PreBossRoom : public Module {
public:
    void Awake() override;

protected:
    const char* ModuleExitTag() const override;
};

}  // namespace rezo

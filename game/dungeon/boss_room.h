#pragma once
// BossRoom: A boss's room; only the common module data.

#include "game/dungeon/module.h"

namespace rezo {

class BossRoom : public Module {
public:

protected:
    const char* ModuleExitTag() const override;
};

}  // namespace rezo

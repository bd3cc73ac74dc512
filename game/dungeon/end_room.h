#pragma once
// EndRoom: the room a floor ends in, holding its end pad; only the common module data.

#include "game/dungeon/module.h"

namespace rezo {

class EndRoom : public Module {
protected:
    const char* ModuleExitTag() const override;
};

}  // namespace rezo

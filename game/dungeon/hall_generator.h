#pragma once
// HallGenerator: A hall between two rooms; removed whole when it turns out to lead nowhere.

#include "game/dungeon/module.h"

namespace rezo {

class HallGenerator : public Module {
public:
    // Destroys the hall's own object (a dead end).
    void Autodestroy();

protected:
    const char* ModuleExitTag() const override;
};

}  // namespace rezo

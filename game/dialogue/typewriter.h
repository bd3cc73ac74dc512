#pragma once
// TypewriterLine: types a fixed sentence into a plain label, one character every 0.1 seconds
// (the first at once), after whatever the label already shows. The game's two typewriter lines
// are made of it.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

#include <string>

namespace rezo {

class TypewriterLine : public Behaviour {
public:
    std::string frase = "You have been consumed...";
    // --- set by the template ---
    Ref<Text> texto;

protected:
    void Start() override;

private:
    Routine Type();
};

}  // namespace rezo

#pragma once
// UIController: the HUD's currency label, "Vivuzaz: " and the player's count.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class Text;

class UIController : public Behaviour {
public:
    // Designer-set.
    Ref<Text> txt_Vivuzaz;

    void SetVivuzazText();

protected:
    void Start() override { SetVivuzazText(); }
};

}  // namespace rezo

#pragma once
// menuController: puts the values of a new run into the run state once before its first frame
// (life 450, multipliers 1, steps 0.25, the empty passive in every slot), and holds the menu
// buttons that leave at once: the training arena, the menu under its second name, and quitting.

#include "engine/core/behaviour.h"

namespace rezo {

struct Pasiva;

class menuController : public Behaviour {
public:
    // Designer-set: the passive that fills the slots of a new run.
    const Pasiva* emtyPaiva = nullptr;

    void Play();
    void Quit();
    void ReturnMainMenu();

protected:
    void Start() override;
};

}  // namespace rezo

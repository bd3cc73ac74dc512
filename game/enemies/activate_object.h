#pragma once
// ActivateObject: a trigger that switches an object on when anything enters it, for good.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rezo {

class ActivateObject : public Behaviour {
public:
    Ref<GameObject> obj;  // designer-set

protected:
    void OnTriggerEnter(Collider&) override {
        if (GameObject* o = obj.get()) o->SetActive(true);
    }
};

}  // namespace rezo

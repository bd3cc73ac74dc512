#pragma once
// DropItemController: the drop pool on "GameController": ready-made, inactive copies of every
// droppable item, so a dying enemy only moves and activates one and never creates objects.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

#include <vector>

namespace rezo {

class DropItemController : public Behaviour {
public:
    std::vector<TemplateRef> dropableItems;  // set by the designer, in order
    float numItems = 0;                      // copies of each template; a fraction counts whole
    std::vector<Ref<GameObject>> itemsPull;  // the pool, template by template

    void CreatePullOfItems();

protected:
    void Start() override;
};

}  // namespace rezo

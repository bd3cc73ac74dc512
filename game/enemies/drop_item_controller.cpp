#include "game/enemies/drop_item_controller.h"

namespace rezo {

void DropItemController::Start() { CreatePullOfItems(); }

void DropItemController::CreatePullOfItems() {
    itemsPull.clear();
    for (const TemplateRef& item : dropableItems) {
        if (!item) continue;
        // j < numItems with a whole-number counter: 2.5 gives three copies, 0 or less none.
        for (int j = 0; static_cast<float>(j) < numItems; ++j) {
            GameObject& copy = Instantiate(*item, &transform());
            copy.SetActive(false);
            itemsPull.emplace_back(copy);
        }
    }
}

}  // namespace rezo

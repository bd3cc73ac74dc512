/*
 * Copies the inventory's count into the label at start and whenever SetVivuzazText is called
 * again.
 */
#include "game/ui/ui_controller.h"

#include "engine/ui/text.h"

#include "game/core/user_inventory.h"

#include <string>

namespace rezo {

void UIController::SetVivuzazText() {
    if (Text* t = txt_Vivuzaz.get()) t->SetText("Vivuzaz: " + std::to_string(UserInventory::Instance().Vivuzaz()));
}

}  // namespace rezo

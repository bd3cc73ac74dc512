/*
 * A function-local static gives callers one shared counter, constructed thread-safely.
 */
#include "game/core/user_inventory.h"

namespace rezo {

UserInventory& UserInventory::Instance() {
    static UserInventory instance;
    return instance;
}

}  // namespace rezo

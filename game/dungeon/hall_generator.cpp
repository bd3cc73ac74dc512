/*
 * Gives halls their exit tag and destroys a whole hall on request.
 */
#include "game/dungeon/hall_generator.h"

#include "game/core/my_tags.h"

namespace rezo {

const char* HallGenerator::ModuleExitTag() const { return MyTags::EXIT_HALL_TAG; }

void HallGenerator::Autodestroy() { Destroy(&gameObject()); }

}  // namespace rezo

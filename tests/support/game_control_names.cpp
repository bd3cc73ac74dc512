// The test program knows the game's named controls from its start, as the game declares them
// before it runs: the shipped bindings and scripts name them.
#include "engine/input/controls.h"
#include "game/core/game_controls.h"

namespace rezo::testing {
namespace {

[[maybe_unused]] const bool declared = [] {
    ControlNames::Declare(GameControlNames());
    return true;
}();

}  // namespace
}  // namespace rezo::testing

#pragma once
// Numbers in their ordinary decimal form, as the game writes them in texts and logs: 450, 12.5, 0.2.

#include <string>

namespace rezo {

std::string DecimalText(float value);

}  // namespace rezo

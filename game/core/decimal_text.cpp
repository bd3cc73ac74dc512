/*
 * Writes a float with the fewest digits that read back as the same value, so 0.2f gives 0.2.
 */
#include "game/core/decimal_text.h"

#include <charconv>

namespace rezo {

std::string DecimalText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace rezo

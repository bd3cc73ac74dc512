/*
 * Builds content paths from the REZO_DATA environment variable, or from REZO_DATA_DIR when that is
 * unset or empty.
 */
#include "engine/content/asset_library.h"

#include <cstdlib>

namespace rezo {

std::string DataDirectory() {
    const char* overridden = std::getenv("REZO_DATA");
    if (overridden && *overridden) return overridden;
    return REZO_DATA_DIR;
}

std::string DataPath(const std::string& relative) { return DataDirectory() + "/" + relative; }

}  // namespace rezo

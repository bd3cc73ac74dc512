#pragma once
// The typing of a fixed sentence into a label, one character every 0.1 seconds (the first at
// once), shared by the typewriter lines.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

#include <string>

namespace rezo {

Routine TypeInto(Ref<Text> label, std::string sentence);

}  // namespace rezo

// Fuzzes the command-line parser: the input is the arguments, one a line. An accepted command
// line must hold options the run can use; a refused one gives one line.
#include "engine/app/command_line.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const rezo::CommandLineResult r = rezo::ParseCommandLine(args);
    if (!r.ok()) {
        if (r.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const rezo::AppOptions& o = r.options;
    const bool usable = o.dt >= rezo::kMinFrameTime && o.dt <= rezo::kMaxFrameTime && (!o.frames || *o.frames > 0) &&
                        (!o.seconds || (std::isfinite(*o.seconds) && *o.seconds > 0)) && o.width >= 160 &&
                        o.height >= 120 && o.width <= 16384 && o.height <= 16384;
    if (!usable) std::abort();
    return 0;
}

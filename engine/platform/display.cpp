/*
 * Keeps one process-wide mode and a change counter; setting an equal mode leaves the counter
 * alone, so comparing revisions shows only real changes.
 */
#include "engine/platform/display.h"

namespace rezo {
namespace {

struct State {
    DisplayMode mode;
    uint64_t revision = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const DisplayMode& Display::mode() { return state().mode; }

void Display::Set(const DisplayMode& mode) {
    if (mode == state().mode) return;
    state().mode = mode;
    ++state().revision;
}

uint64_t Display::revision() { return state().revision; }

}  // namespace rezo

#include "game/player/pull_controller.h"

namespace rezo {

void PullController::Start() {
    pullParticles.clear();
    if (!Particles) return;
    // A count that is not whole makes one more copy: 2.5 makes 3.
    for (int i = 0; static_cast<float>(i) < numberOfParticles; ++i) {
        pullParticles.emplace_back(&Instantiate(*Particles));
    }
}

GameObject* PullController::Next() {
    for (size_t tries = 0; tries < pullParticles.size(); ++tries) {
        GameObject* copy = pullParticles[next_++ % pullParticles.size()].get();
        if (copy) return copy;
    }
    return nullptr;
}

}  // namespace rezo

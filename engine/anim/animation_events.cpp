/*
 * Keeps lists of handlers by event name and sends an event to the enabled behaviours of an object,
 * warning when none of them took it.
 */
#include "engine/anim/animation_events.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <map>
#include <vector>

namespace rezo {
namespace {
// Being built on first use, the map is ready even for a registration made during static
// initialisation.
std::map<std::string, std::vector<AnimationEvents::Handler>>& Handlers() {
    static std::map<std::string, std::vector<AnimationEvents::Handler>> handlers;
    return handlers;
}
}  // namespace

void AnimationEvents::Add(const std::string& name, Handler handler) {
    Handlers()[name].push_back(std::move(handler));
}

bool AnimationEvents::IsRegistered(const std::string& name) { return Handlers().count(name) > 0; }

int AnimationEvents::Send(GameObject& target, const AnimationEvent& event) {
    auto it = Handlers().find(event.function);
    int called = 0;
    if (it != Handlers().end()) {
        for (Behaviour* b : target.GetComponents<Behaviour>()) {
            if (!b->isActiveAndEnabled()) continue;
            for (const Handler& h : it->second) {
                if (h(*b, event)) {
                    ++called;
                    // One accepting handler is enough, so a behaviour is called at most once per
                    // event.
                    break;
                }
            }
        }
    }
    if (called == 0) {
        Log::Warning("animation event \"" + event.function + "\" on \"" + target.name() +
                     "\" has no receiver");
    }
    return called;
}

}  // namespace rezo

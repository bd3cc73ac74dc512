#include "engine/anim/animation_bindings.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

#include <cstdlib>
#include <vector>

namespace rezo {
namespace {
std::vector<AnimationBindings::Resolver>& Resolvers() {
    static std::vector<AnimationBindings::Resolver> all;
    return all;
}

std::optional<AnimatedProperty> MaterialFloat(GameObject& target, const std::string& property) {
    if (property.rfind("material", 0) != 0) return std::nullopt;
    int slot = 0;
    size_t dot = property.find('.');
    if (dot == std::string::npos) return std::nullopt;
    if (property.size() > 8 && property[8] == '[') {
        const size_t close = property.find(']');
        if (close == std::string::npos || close + 1 != dot) return std::nullopt;
        slot = std::atoi(property.substr(9, close - 9).c_str());
    } else if (dot != 8) {
        return std::nullopt;
    }
    Renderer* r = target.GetComponent<Renderer>();
    if (!r) return std::nullopt;
    const std::string name = property.substr(dot + 1);
    Ref<Renderer> ref(r);
    return AnimatedProperty{[ref, slot, name] {
                                Renderer* rr = ref.get();
                                return rr ? rr->GetMaterial(slot)->GetFloat(name) : 0.0f;
                            },
                            [ref, slot, name](float v) {
                                if (Renderer* rr = ref.get()) rr->GetMaterial(slot)->SetFloat(name, v);
                            }};
}
}  // namespace

void AnimationBindings::AddResolver(Resolver resolver) { Resolvers().push_back(std::move(resolver)); }

std::optional<AnimatedProperty> AnimationBindings::Resolve(GameObject& target, const std::string& property) {
    if (auto m = MaterialFloat(target, property)) return m;
    for (const Resolver& r : Resolvers()) {
        if (auto p = r(target, property)) return p;
    }
    return std::nullopt;
}

}  // namespace rezo

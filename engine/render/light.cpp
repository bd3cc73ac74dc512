/*
 * Keeps the list of existing lights, which a Light joins when constructed and leaves when
 * destroyed.
 */
#include "engine/render/light.h"

namespace rezo {
namespace {
std::vector<Light*>& Registry() {
    // Created on first use, so even a light built during static initialisation finds it ready.
    static std::vector<Light*> all;
    return all;
}
}  // namespace

Light::Light() { Registry().push_back(this); }
Light::~Light() { std::erase(Registry(), this); }
const std::vector<Light*>& Light::All() { return Registry(); }

RenderSettings& RenderSettings::Get() {
    static RenderSettings settings;
    return settings;
}

}  // namespace rezo

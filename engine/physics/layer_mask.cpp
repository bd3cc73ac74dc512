/*
 * Translates between layer names and indices by searching the layer table, and combines named
 * layers into a bit mask.
 */
#include "engine/physics/layer_mask.h"

#include "engine/physics/physics_layers.h"

#include <cassert>

namespace rezo {

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty name, so without this check an empty query would match the
    // first of them.
    if (name.empty()) return -1;
    const PhysicsLayers& layers = PhysicsLayers::Get();
    for (int i = 0; i < PhysicsLayers::kCount; ++i) {
        if (layers.names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= PhysicsLayers::kCount) return "";
    return PhysicsLayers::Get().names[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        assert(layer >= 0 && "GetMask: no layer has that name");
        // Layers 2 and 5 give 4 | 32 = 36; a repeated name changes nothing. Where asserts are
        // compiled out, this test keeps -1 out of the shift.
        if (layer >= 0) bits |= 1u << layer;
    }
    return bits;
}

}  // namespace rezo

#pragma once
// LayerMask: a set of the 32 object layers, as queries and designer-set fields take them.
// Layer names come from data/physics/layers.json.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rezo {

struct LayerMask {
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
    constexpr LayerMask operator|(LayerMask other) const { return value | other.value; }
    constexpr LayerMask operator&(LayerMask other) const { return value & other.value; }
    constexpr LayerMask operator~() const { return ~value; }

    static constexpr LayerMask Everything() { return kEverything; }
    static constexpr LayerMask Layer(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

    // The layer with that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The layer's name ("" for an unnamed or out-of-range layer).
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name is a programmer's mistake (assert) and adds
    // nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace rezo

#pragma once
// ComponentCast: dynamic_cast<T*> of a component, with the answer remembered for the component's
// dynamic type. Which of a type's parts is a T, and where in it, is the same for every object of
// that type, so a lookup over an object's components costs a table probe per component instead
// of a walk over the class hierarchy with its type-name comparisons.

#include "engine/core/component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace rezo {

namespace component_cast {
struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from the component to its T part
    bool is = false;
};
}  // namespace component_cast

template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        // One slot per dynamic type, by its type_info's address (spread by a multiplicative
        // hash: the addresses lie a few bytes apart); a type that lands on a slot another holds
        // asks dynamic_cast and takes the slot over. A game has a few hundred component types,
        // and a lookup over an object tree meets dozens of them: the table is large enough that
        // they seldom push each other out.
        constexpr int kSlotBits = 9;
        static component_cast::Known known[1 << kSlotBits];
        const std::type_info* type = &typeid(*c);
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        component_cast::Known& k = known[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        if (k.type == type) {
            return k.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
        }
        T* found = dynamic_cast<T*>(c);
        k.type = type;
        k.is = found != nullptr;
        k.offset = found ? reinterpret_cast<const char*>(found) - reinterpret_cast<const char*>(c) : 0;
        return found;
    }
}

}  // namespace rezo

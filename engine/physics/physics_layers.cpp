/*
 * Builds the layer matrix from JSON: 32 layer names, then rules that switch off collisions between
 * named layers. Load and Parse differ in where the text comes from and both end in Read, which
 * starts with every pair colliding and clears pairs through SetCollide. The names must be stored
 * before the rules are read, because rules find their layers by name. Get keeps one shared
 * instance, built on first use.
 */
#include "engine/physics/physics_layers.h"

#include "engine/content/asset_library.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"

#include <set>

namespace rezo {
namespace {

int IndexOf(const PhysicsLayers& layers, const std::string& name) {
    // Unused slots hold empty names, so an empty lookup would otherwise return the first unused
    // layer.
    if (name.empty()) return -1;
    for (int i = 0; i < PhysicsLayers::kCount; ++i) {
        if (layers.names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

PhysicsLayers Read(JsonReader r) {
    PhysicsLayers layers;
    const std::vector<std::string> names = r.Strings("layers");
    if (static_cast<int>(names.size()) != PhysicsLayers::kCount) {
        r.Fail("layers", "must list exactly 32 layer names (\"\" for an unused layer), not " +
                             std::to_string(names.size()));
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        if (!seen.insert(names[i]).second) r.Fail("layers", "the name \"" + names[i] + "\" is used twice");
        layers.names[i] = names[i];
    }
    layers.collides.fill(0xFFFFFFFFu);
    std::vector<JsonReader> rules = r.Objects("ignore", true);
    for (JsonReader& rule : rules) {
        const std::string name = rule.String("layer");
        const int a = IndexOf(layers, name);
        if (a < 0) rule.Fail("layer", "no layer is named \"" + name + "\"");
        for (const std::string& other : rule.Strings("with")) {
            const int b = IndexOf(layers, other);
            if (b < 0) rule.Fail("with", "no layer is named \"" + other + "\"");
            layers.SetCollide(a, b, false);
        }
        rule.Finish();
    }
    r.Finish();
    return layers;
}

}  // namespace

void PhysicsLayers::SetCollide(int a, int b, bool value) {
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (value) {
        collides[ua] |= 1u << b;
        collides[ub] |= 1u << a;
    } else {
        // Both rows change, which keeps the matrix symmetric: for a = 3 and b = 5, bit 5 of row 3
        // and bit 3 of row 5 are cleared.
        collides[ua] &= ~(1u << b);
        collides[ub] &= ~(1u << a);
    }
}

std::string PhysicsLayers::DefaultPath() { return DataPath("physics/layers.json"); }

PhysicsLayers PhysicsLayers::Load(const std::string& path) { return Read(JsonReader::Load(path)); }

PhysicsLayers PhysicsLayers::Parse(const std::string& text, const std::string& file) {
    return Read(JsonReader::Parse(text, file));
}

const PhysicsLayers& PhysicsLayers::Get() {
    // If Load throws, the static stays uninitialised and the next call tries again.
    static const PhysicsLayers layers = Load(DefaultPath());
    return layers;
}

}  // namespace rezo

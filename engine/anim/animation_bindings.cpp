/*
 * Turns a property name and a target object into a getter and setter pair for animation. Resolve
 * tries material floats, then rect values, then the registered resolvers, and an empty result
 * means that none of them knew the name. The parsing happens once, in Resolve; the returned
 * functions hold a Ref to the component and check it on every call, so they may outlive it.
 */
#include "engine/anim/animation_bindings.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

#include <cstdlib>
#include <vector>

namespace rezo {
namespace {
// A function-local static is built on first use, so a resolver can be registered during static
// initialisation of another module.
std::vector<AnimationBindings::Resolver>& Resolvers() {
    static std::vector<AnimationBindings::Resolver> all;
    return all;
}

std::optional<AnimatedProperty> MaterialFloat(GameObject& target, const std::string& property) {
    if (property.rfind("material", 0) != 0) return std::nullopt;
    int slot = 0;
    size_t dot = property.find('.');
    if (dot == std::string::npos) return std::nullopt;
    // "material" has 8 characters, so a slot's bracket can only be at index 8. In
    // "material[2]._Glow" the closing bracket is at 10 and the dot at 11, which gives slot 2;
    // without a bracket the dot itself must be at 8.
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
                                // The material is looked up on each call, so one swapped in later
                                // is the one read; a renderer that is gone reads as 0.
                                Renderer* rr = ref.get();
                                return rr ? rr->GetMaterial(slot)->GetFloat(name) : 0.0f;
                            },
                            [ref, slot, name](float v) {
                                if (Renderer* rr = ref.get()) rr->GetMaterial(slot)->SetFloat(name, v);
                            }};
}
// "rect.anchoredPosition.x|y", "rect.sizeDelta.x|y", "rect.pivot.x|y" of an interface element.
std::optional<AnimatedProperty> RectValue(GameObject& target, const std::string& property) {
    if (property.rfind("rect.", 0) != 0 || property.size() < 7) return std::nullopt;
    RectTransform* rect = target.GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    // Cuts the 5 characters of "rect." and the 2 of the axis: "rect.sizeDelta.x" has 16, leaving
    // the 9 of "sizeDelta". The size check above keeps this length from wrapping below zero.
    const std::string field = property.substr(5, property.size() - 7);
    const char axisName = property.back();
    if (property[property.size() - 2] != '.' || (axisName != 'x' && axisName != 'y')) return std::nullopt;
    const int axis = axisName == 'x' ? 0 : 1;
    Ref<RectTransform> ref(rect);
    if (field == "anchoredPosition") {
        return AnimatedProperty{[ref, axis] { return ref ? ref->anchoredPosition()[axis] : 0.0f; },
                                [ref, axis](float v) {
                                    if (!ref) return;
                                    // Reads the whole position and replaces one axis, so separate
                                    // x and y curves do not overwrite each other.
                                    Vec2 p = ref->anchoredPosition();
                                    p[axis] = v;
                                    ref->SetAnchoredPosition(p);
                                }};
    }
    Vec2 RectTransform::*member = field == "sizeDelta" ? &RectTransform::sizeDelta
                                  : field == "pivot"   ? &RectTransform::pivot
                                                       : nullptr;
    if (!member) return std::nullopt;
    return AnimatedProperty{[ref, axis, member] { return ref ? ((*ref).*member)[axis] : 0.0f; },
                            [ref, axis, member](float v) {
                                if (ref) ((*ref).*member)[axis] = v;
                            }};
}
}  // namespace

void AnimationBindings::AddResolver(Resolver resolver) { Resolvers().push_back(std::move(resolver)); }

std::optional<AnimatedProperty> AnimationBindings::Resolve(GameObject& target, const std::string& property) {
    if (auto m = MaterialFloat(target, property)) return m;
    if (auto r = RectValue(target, property)) return r;
    // Reached also by a built-in name whose component the target lacks. Registration order decides
    // who wins.
    for (const Resolver& r : Resolvers()) {
        if (auto p = r(target, property)) return p;
    }
    return std::nullopt;
}

}  // namespace rezo

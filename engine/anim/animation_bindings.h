#pragma once
// AnimationBindings: how clips reach properties beyond transforms: material floats and the
// interface's rect values are built in; other modules register a resolver that turns a property
// name into a getter and setter on the target object; the first resolver that knows it wins.
//
//     AnimationBindings::AddResolver([](GameObject& o, const std::string& property)
//             -> std::optional<AnimatedProperty> { ... });

#include <functional>
#include <optional>
#include <string>

namespace rezo {

class GameObject;

struct AnimatedProperty {
    std::function<float()> get;
    std::function<void(float)> set;
};

class AnimationBindings {
public:
    using Resolver =
        std::function<std::optional<AnimatedProperty>(GameObject& target, const std::string& property)>;
    static void AddResolver(Resolver resolver);
    // Material floats ("material._Name", "material[N]._Name"), interface rect values
    // ("rect.anchoredPosition.x|y", "rect.sizeDelta.x|y", "rect.pivot.x|y") and the registered
    // resolvers.
    static std::optional<AnimatedProperty> Resolve(GameObject& target, const std::string& property);
};

}  // namespace rezo

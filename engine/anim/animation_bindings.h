#pragma once
// AnimationBindings: how clips reach properties beyond transforms and material floats. Another
// module (the interface, for its rect values) registers a resolver that turns a property name
// into a getter and setter on the target object; the first resolver that knows the name wins.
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
    // Material floats ("material._Name", "material[N]._Name") and the registered resolvers.
    static std::optional<AnimatedProperty> Resolve(GameObject& target, const std::string& property);
};

}  // namespace rezo

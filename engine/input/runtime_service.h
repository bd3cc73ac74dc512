#pragma once
// RuntimeService<T>: a frame system that exists once per runtime, made on first use and gone
// with the runtime. It is added to the runtime when first asked for, so systems asked for later
// run after it. Its owner is a hidden (inactive) object of the persistent scene: the runtime's
// teardown destroys that object, and with it the system, so every test's fresh runtime gets a
// fresh system.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rezo {

template <class T>
class RuntimeService {
public:
    // The current runtime's system, made now if it does not exist yet.
    static T& Get() {
        if (T* found = Find()) return *found;
        Runtime& runtime = Runtime::Current();
        GameObject& holder =
            GameObject::Create(std::string("[") + T::kServiceName + "]", runtime.scenes().persistentScene());
        holder.SetActive(false);
        auto& anchor = holder.AddComponent<Anchor>();
        anchor.system = std::make_unique<T>();
        anchor.runtime = &runtime;
        T* system = anchor.system.get();
        Registry().push_back({&runtime, system});
        runtime.AddSystem(system);
        return *system;
    }

    // The current runtime's system, or null when none was made (or it is gone).
    static T* Find() {
        if (!Runtime::Exists()) return nullptr;
        Runtime* runtime = &Runtime::Current();
        for (auto& [r, s] : Registry()) {
            if (r == runtime) return s;
        }
        return nullptr;
    }

private:
    class Anchor : public Component {
    public:
        std::unique_ptr<T> system;
        Runtime* runtime = nullptr;

    protected:
        void OnComponentDestroyed() override {
            std::erase_if(Registry(), [this](const auto& e) { return e.second == system.get(); });
            runtime->RemoveSystem(system.get());
            system.reset();
        }
    };

    static std::vector<std::pair<Runtime*, T*>>& Registry() {
        static std::vector<std::pair<Runtime*, T*>> registry;
        return registry;
    }
};

}  // namespace rezo

/*
 * Turns a Template into live objects and recovers the template's name from a copy. Instantiate
 * opens a construction scope, Build makes the root and runs the recipe, and the copy wakes when
 * the scope closes, after its pose is set.
 */
#include "engine/core/template.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace rezo {

std::string TemplateNameOf(const GameObject& root) {
    const std::string& name = root.name();
    // The name must be longer than the suffix, so an object called just "(Clone)" keeps its name.
    const bool copy = name.size() > kCloneSuffix.size() &&
                      name.compare(name.size() - kCloneSuffix.size(), kCloneSuffix.size(), kCloneSuffix) == 0;
    return copy ? name.substr(0, name.size() - kCloneSuffix.size()) : name;
}

namespace {

GameObject& Build(const Template& original, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Runtime::Current().scenes().activeScene();
    GameObject& root = scene.CreateGameObject(original.name() + kCloneSuffix);
    // Done before the recipe runs, so the parts are added to a root that is already inactive.
    if (original.storedInactive()) root.SetActive(false);
    original.BuildInto(root);
    if (parent) root.transform().SetParent(parent, false);
    return root;
}

}  // namespace

GameObject& Instantiate(const Template& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    ConstructionScope scope;
    GameObject& root = Build(original, parent);
    root.transform().SetPositionAndRotation(position, rotation);
    return root;
}

TemplateRef StoredInactive(const TemplateRef& original) {
    if (!original || original->storedInactive()) return original;
    // Templates are shared, so the flag is set on a copy and other holders see no change.
    auto copy = std::make_shared<Template>(*original);
    copy->SetStoredInactive(true);
    return copy;
}

GameObject& Instantiate(const Template& original, Transform* parent) {
    ConstructionScope scope;
    return Build(original, parent);
}

}  // namespace rezo

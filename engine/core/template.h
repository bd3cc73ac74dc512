#pragma once
// Template: a recipe that builds a fresh object hierarchy (an enemy, a bullet, a room...).
// Instantiate builds it into the active scene; the root is named after the template with
// "(Clone)" appended. A template stored inactive gives inactive copies, which get no Awake
// until they are first activated. Awake and OnEnable run once the whole copy is built.

#include "engine/core/game_object.h"
#include "engine/math/types.h"

#include <functional>
#include <memory>
#include <string>

namespace rezo {

// What Instantiate appends to a template's name to name the copy's root.
inline const std::string kCloneSuffix = "(Clone)";
// The template a copy's root was built from, by its name ("Robot(Clone)" gives "Robot"); any
// other name is its own.
std::string TemplateNameOf(const GameObject& root);

class Template {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe, bool storedInactive = false)
        : name_(std::move(name)), recipe_(std::move(recipe)), storedInactive_(storedInactive) {}

    const std::string& name() const { return name_; }
    bool storedInactive() const { return storedInactive_; }
    void SetStoredInactive(bool inactive) { storedInactive_ = inactive; }
    bool valid() const { return static_cast<bool>(recipe_); }

    // Builds the hierarchy under a root that the caller made (used by Instantiate).
    void BuildInto(GameObject& root) const {
        if (recipe_) recipe_(root);
    }

private:
    std::string name_;
    Recipe recipe_;
    bool storedInactive_ = false;
};

// Templates are shared, read-only content.
using TemplateRef = std::shared_ptr<const Template>;

// The same recipe stored inactive: its copies wait, without Awake, for their first activation.
TemplateRef StoredInactive(const TemplateRef& original);

GameObject& Instantiate(const Template& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// At the origin of `parent` (or of the world), keeping the template's own local pose.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);

}  // namespace rezo

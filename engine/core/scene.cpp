/*
 * Holds a scene's game objects in two lists: objects_ owns them all, children included, while
 * roots_ only points at those without a parent. Release hands ownership out and Adopt uses it to
 * move a subtree between scenes, so both lists must change together.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <cassert>

namespace rezo {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents is not needed: transforms only point at each other.
    roots_.clear();
    objects_.clear();
}

GameObject& Scene::CreateGameObject(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this));
    GameObject& o = *owned;
    objects_.push_back(std::move(owned));
    roots_.push_back(&o);
    return o;
}

// Inactive objects are passed over; among equal names the earliest in the list wins.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && o->name() == name) return o.get();
    }
    return nullptr;
}

void Scene::AddRoot(GameObject& object) {
    if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) roots_.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) { std::erase(roots_, &object); }

// The caller becomes the owner, and dropping the result destroys the object. Its scene_ is left as
// it was, so Adopt sets it afterwards.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    assert(it != objects_.end() && "object not in this scene");
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    RemoveRoot(object);
    return owned;
}

void Scene::Adopt(GameObject& root) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
    for (GameObject* o : subtree) {
        Scene* from = o->scene_;
        if (from == this) continue;
        std::unique_ptr<GameObject> owned = from->Release(*o);
        o->scene_ = this;
        // Keep creation order within the scene's list.
        auto pos = std::upper_bound(objects_.begin(), objects_.end(), o->creationOrder(),
                                    [](uint64_t order, const auto& x) { return order < x->creationOrder(); });
        objects_.insert(pos, std::move(owned));
    }
    // Release removed the object from its old scene's roots, so a parentless one is entered here.
    if (!root.transform().parent()) AddRoot(root);
}

}  // namespace rezo

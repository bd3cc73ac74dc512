#pragma once
// Scene: a set of game objects built by a registered builder, with a name and build index.
// It owns its objects; the persistent scene holds those that survive loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rezo {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& CreateGameObject(std::string name);
    // Objects in creation order (children included).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    GameObject* Find(std::string_view name) const;
    size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Runtime;
    friend void DontDestroyOnLoad(GameObject& object);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    // Moves an object and its children here from their scene.
    void Adopt(GameObject& root);
    std::unique_ptr<GameObject> Release(GameObject& object);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace rezo

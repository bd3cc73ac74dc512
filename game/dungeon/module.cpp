/*
 * A placed module answers where its exits and footprint lie in the world, and reveals its minimap
 * markers when the player enters its trigger. Awake stores the exit tag that GetExits compares
 * against, so Awake must run first.
 */
#include "game/dungeon/module.h"

#include "engine/physics/collider.h"
#include "game/core/my_tags.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace rezo {

void Module::Awake() {
    RefreshCollisionPosition();
    exitTag = ModuleExitTag();
}

void Module::RefreshCollisionPosition() {
    if (Transform* t = colliderTransform.get()) collisionPosition = t->position();
}

std::vector<GameObject*> Module::GetExits() const {
    std::vector<GameObject*> exits;
    for (Transform* child : transform().children()) {
        // The first child without the tag ends the search, so exits must come before all other
        // children.
        if (!child->gameObject().CompareTag(exitTag)) break;
        exits.push_back(&child->gameObject());
    }
    return exits;
}

Vec3 Module::GetCollisionPosition() {
    RefreshCollisionPosition();
    return collisionPosition;
}

bool Module::FootprintHolds(const Vec3& point, float inset) const {
    const Transform* box = colliderTransform.get();
    const Vec3 centre = box ? box->position() : transform().position();
    // The footprint turns with the module, in quarter turns.
    const Vec3 local = glm::inverse(transform().rotation()) * (point - centre);
    // Turned by 90 degrees, a 20 by 10 footprint holds a point 8 m along world z, as that becomes
    // 8 along local x, within 10.
    return std::abs(local.x) <= collisionSize.x * 0.5f - inset && std::abs(local.z) <= collisionSize.z * 0.5f - inset;
}

Vec3 Module::FootprintHalfExtents() const { return glm::abs(transform().rotation() * (collisionSize * 0.5f)); }

void Module::ModuleDiscovered() {
    for (const Ref<GameObject>& icon : minimapIcons) {
        if (GameObject* o = icon.get()) o->SetActive(true);
    }
    // The object to reveal must stay the last child.
    if (isPreBossRoom && transform().childCount() > 0) {
        transform().children().back()->gameObject().SetActive(true);
    }
}

void Module::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(MyTags::PLAYER_TAG)) ModuleDiscovered();
}

}  // namespace rezo

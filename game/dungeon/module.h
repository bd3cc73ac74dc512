#pragma once
// Module: one placed piece of a dungeon floor (room, hall, treasure, pre-boss or boss room);
// tells the generator where its exits and footprint are and shows its minimap markers.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

#include <string>
#include <vector>

namespace rezo {

class Module : public Behaviour {
public:
    // Designer-set (filled by the module template).
    Vec3 collisionSize{0, 0, 0};
    Ref<Transform> colliderTransform;
    std::vector<Ref<GameObject>> minimapIcons;

    // Working state.
    Vec3 collisionPosition{0, 0, 0};
    std::string exitTag;
    bool isPreBossRoom = false;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // The leading children of the root that carry exitTag, in child order.
    std::vector<GameObject*> GetExits() const;
    Vec3 GetCollisionPosition();
    // Whether `point` lies over the module's footprint, shrunk by `inset` on every side (grown
    // when negative); heights do not count.
    bool FootprintHolds(const Vec3& point, float inset = 0) const;
    // The footprint's half extents as turned in the world (modules turn in quarter turns).
    Vec3 FootprintHalfExtents() const;
    // Shows the minimap markers (and a pre-boss room's last child) once the player walks in.
    void ModuleDiscovered();

protected:
    // The tag this kind of module gives its exits.
    virtual const char* ModuleExitTag() const = 0;
    void RefreshCollisionPosition();
};

}  // namespace rezo

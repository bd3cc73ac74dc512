#pragma once
// PoseInterpolation: lets a window draw between the game's steps. After each step it records
// the pose of every root object of the loaded scenes; before a picture it puts each root that
// moved over the last step at the pose between its last two (by the fraction of a step since),
// and afterwards back exactly where the step left it, so the game itself never sees the drawn
// poses. A root that jumped further than a teleport's distance is drawn where it landed.

#include "engine/core/ref.h"
#include "engine/math/types.h"

#include <unordered_map>
#include <vector>

namespace rezo {

class GameObject;
class SceneManager;

class PoseInterpolation {
public:
    // Further than this in one step is a jump (a dash, a portal, a respawn), not a motion.
    static constexpr float kJumpDistance = 4.0f;

    // After a step: the roots' poses now.
    void Record(SceneManager& scenes);
    // Before drawing: roots that moved at the pose `alpha` (0..1) of the way along their last step.
    void Apply(float alpha);
    // After drawing: every root back where the step left it.
    void Restore();
    // Roots whose poses are kept.
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<GameObject> object;
        Vec3 previousPosition, position;
        Quat previousRotation, rotation;
        uint64_t step = 0;
    };
    void Keep(GameObject& root);
    std::unordered_map<const GameObject*, Entry> entries_;
    std::vector<Entry*> moved_;
    uint64_t step_ = 0;
};

}  // namespace rezo

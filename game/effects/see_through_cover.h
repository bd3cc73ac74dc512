#pragma once
// SeeThroughCover: while this object's solid meshes stand between the game camera and a target
// (the player), they fade to see-through so the target stays in sight; clear again, they fade
// back and are drawn solid. It looks at the meshes' boxes, so a body taller or wider than its
// colliders (a boss's head and arms) counts where it is drawn.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#include <vector>

namespace rezo {

class SeeThroughCover : public Behaviour {
public:
    Ref<Transform> target;  // null: the object named "Player"
    // How solid the meshes stay while they cover the target: low, as a body's boxes overlap
    // and each is drawn front and back.
    float coveredAlpha = 0.15f;
    float fadeSpeed = 5;  // alpha per second
    // The target is looked at from its origin (the middle of its body) at these heights.
    std::vector<float> sightHeights{-0.7f, 0.1f, 0.8f};
    float margin = 0.2f;  // the meshes' boxes grow by this much

    bool covering() const { return covering_; }
    float alpha() const { return alpha_; }

    // Whether the segment from `from` to `to` passes through `box`.
    static bool SegmentHitsBox(const Vec3& from, const Vec3& to, const Bounds& box);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Look {
        Ref<MeshRenderer> renderer;
        std::vector<MaterialRef> solid, faded;
    };
    bool Covers(const Vec3& eye, const Vec3& origin) const;
    void ShowFaded(bool faded);

    std::vector<Look> looks_;
    std::vector<MaterialRef> fadedCopies_;  // one per distinct solid material, for the alpha
    bool covering_ = false;
    bool showingFaded_ = false;
    float alpha_ = 1;
};

}  // namespace rezo

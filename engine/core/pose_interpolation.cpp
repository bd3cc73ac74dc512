#include "engine/core/pose_interpolation.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>

namespace rezo {

void PoseInterpolation::Keep(GameObject& root) {
    const Transform& t = root.transform();
    auto [it, made] = entries_.try_emplace(&root);
    Entry& e = it->second;
    // A new root, or a new object where a destroyed one was: no step to draw along yet.
    if (made || !e.object || e.object.get() != &root) {
        e.object = &root;
        e.previousPosition = e.position = t.localPosition();
        e.previousRotation = e.rotation = t.localRotation();
    } else {
        e.previousPosition = e.position;
        e.previousRotation = e.rotation;
        e.position = t.localPosition();
        e.rotation = t.localRotation();
    }
    e.step = step_;
}

void PoseInterpolation::Record(SceneManager& scenes) {
    ++step_;
    if (scenes.hasActiveScene()) {
        for (GameObject* root : scenes.activeScene().rootObjects()) Keep(*root);
    }
    for (GameObject* root : scenes.persistentScene().rootObjects()) Keep(*root);
    // Roots gone, or no longer roots, are forgotten.
    std::erase_if(entries_, [&](const auto& kv) { return kv.second.step != step_ || !kv.second.object; });
}

void PoseInterpolation::Apply(float alpha) {
    moved_.clear();
    const float back = 1.0f - std::clamp(alpha, 0.0f, 1.0f);
    if (back <= 0) return;
    for (auto& [key, e] : entries_) {
        if (e.position == e.previousPosition && e.rotation == e.previousRotation) continue;
        GameObject* o = e.object.get();
        if (!o || !o->activeInHierarchy()) continue;
        if (glm::length2(e.position - e.previousPosition) > kJumpDistance * kJumpDistance) continue;
        Transform& t = o->transform();
        // Only what the step left in place: a pose changed since (by code between steps) stands.
        if (t.localPosition() != e.position || t.localRotation() != e.rotation) continue;
        const Vec3 p = e.position + (e.previousPosition - e.position) * back;
        const Quat q = glm::slerp(e.rotation, e.previousRotation, back);
        t.SetLocalPose(&p, &q, nullptr);
        moved_.push_back(&e);
    }
}

void PoseInterpolation::Restore() {
    for (Entry* e : moved_) {
        if (GameObject* o = e->object.get()) o->transform().PutBackLocalPose(e->position, e->rotation);
    }
    moved_.clear();
}

}  // namespace rezo

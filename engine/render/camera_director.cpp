/*
 * Picks the enabled cinematic camera with the highest priority and eases the view towards it.
 * Refresh() notices a change of camera and records where and when the blend starts; Blend() then
 * mixes that stored pose with the live goal. The state is mutable because const readers such as
 * Pose() may be the first to notice a switch.
 */
#include "engine/render/camera_director.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"
#include "engine/render/camera.h"

namespace rezo {
namespace {
std::vector<CinematicCamera*>& Registry() {
    static std::vector<CinematicCamera*> all;
    return all;
}
}  // namespace

CinematicCamera::CinematicCamera() { Registry().push_back(this); }
CinematicCamera::~CinematicCamera() { std::erase(Registry(), this); }
const std::vector<CinematicCamera*>& CinematicCamera::All() { return Registry(); }

CinematicCamera* CameraDirector::Best() const {
    CinematicCamera* best = nullptr;
    for (CinematicCamera* c : Registry()) {
        // With priorities 10, 20, 20 in the list, the third is chosen, because >= lets an equal
        // one replace the earlier.
        if (!c->isActiveAndEnabled()) continue;
        // Later activations win ties, as the newest shot should.
        if (!best || c->priority >= best->priority) best = c;
    }
    return best;
}

CameraPose CameraDirector::Goal() const {
    if (CinematicCamera* c = active_.get())
        return {c->transform().position(), c->transform().rotation(), c->fieldOfView};
    const Camera* cam = GetComponent<Camera>();
    return {transform().position(), transform().rotation(), cam ? cam->fieldOfView : 60.0f};
}

void CameraDirector::Refresh() const {
    // The first look adopts its camera with blendLength_ still 0, so the view starts there without
    // a blend.
    if (!initialised_) {
        active_ = Best();
        initialised_ = true;
        return;
    }
    CinematicCamera* best = Best();
    if (best == active_.get()) return;
    // Must run before active_ and the timing change, so that a switch in mid-blend continues from
    // the mixed pose.
    from_ = Blend();
    active_ = best;
    blendStart_ = Time::timeAsDouble();
    blendLength_ = defaultBlend;
}

bool CameraDirector::isBlending() const {
    Refresh();
    return Time::timeAsDouble() < blendStart_ + blendLength_;
}

CameraPose CameraDirector::Pose() const {
    Refresh();
    return Blend();
}

CameraPose CameraDirector::Blend() const {
    const CameraPose goal = Goal();
    if (blendLength_ <= 0) return goal;
    const float t = static_cast<float>((Time::timeAsDouble() - blendStart_) / blendLength_);
    if (t >= 1) return goal;
    // Smoothstep: 0.5 s into a 2 s blend, t = 0.25 gives s = 0.156.
    const float s = t * t * (3 - 2 * t);
    return {Lerp(from_.position, goal.position, s), Slerp(from_.rotation, goal.rotation, s),
            Mathf::Lerp(from_.fieldOfView, goal.fieldOfView, s)};
}

void CameraDirector::LateUpdate() { Refresh(); }

}  // namespace rezo

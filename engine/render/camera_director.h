#pragma once
// CinematicCamera: a placed view (its object's pose and field of view) that takes over the
// screen while its object is active, if it has the highest priority.
// CameraDirector: sits on a Camera; whenever the best active cinematic camera changes (or the
// last one goes), it blends the camera's view over `defaultBlend` seconds from where the view was
// to the new one (or back to the camera's own pose).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

#include <vector>

namespace rezo {

class CinematicCamera : public Behaviour {
public:
    CinematicCamera();
    ~CinematicCamera() override;

    int priority = 10;
    float fieldOfView = 60;

    static const std::vector<CinematicCamera*>& All();
};

struct CameraPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

class CameraDirector : public Behaviour {
public:
    float defaultBlend = 2.0f;  // seconds

    // The live cinematic camera, or null when the camera's own pose is the goal.
    CinematicCamera* activeCamera() const { return active_.get(); }
    bool isBlending() const;
    // The view now: a blend from the pose at the last switch to the goal.
    CameraPose Pose() const;

protected:
    void LateUpdate() override;

private:
    CinematicCamera* Best() const;
    CameraPose Goal() const;
    CameraPose Blend() const;
    void Refresh() const;

    mutable Ref<CinematicCamera> active_;
    mutable bool initialised_ = false;
    mutable CameraPose from_;
    mutable double blendStart_ = -1e9;
    mutable float blendLength_ = 0;
};

}  // namespace rezo

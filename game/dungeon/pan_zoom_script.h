#pragma once
// PanZoomScript: moving about the full-screen map. Enabled only in minimap mode: one finger (or
// the mouse's left button) drags the map, keeping the grabbed point under it, within ±75 m of
// the floor's origin, or out to its farthest room where the floor is larger; two fingers pinch the
// zoom between orthographic sizes 5 and 24, as does the mouse wheel, and further out where the
// part of the floor found so far needs it: zoomed out all the way, the view takes in every
// module walked so far, centred on them. A tap that did not drag leaves minimap mode.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace rezo {

class Camera;
class Minimap;

class PanZoomScript : public Behaviour {
public:
    PanZoomScript();

    Vec3 touchStart{0, 0, 0};
    Vec2 firstTouch{0, 0};
    Vec2 currentTouch{0, 0};
    float zoomOutMin = 0;
    float zoomOutMax = 0;
    float limitX = 0;
    float limitZ = 0;
    bool minimapIsActive = false;
    Ref<Camera> thisCamera;
    Ref<Minimap> minimap;
    bool paning = false;

    bool Paning() const { return paning; }

    // Orthographic size change per notch of the mouse wheel.
    static constexpr float kWheelStep = 1.5f;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Zoom(float increment);
    // Widens the zoom's far bound so the modules found so far fit on the screen around their
    // middle, and remembers that middle.
    void FitFoundFloor();
    Vec3 foundCentre_{0, 0, 0};
    // A press seen in minimap mode and not turned into a pinch: only its release can be a tap
    // (the release of the tap that opened the map is not one).
    bool pressed_ = false;
};

}  // namespace rezo

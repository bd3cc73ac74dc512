#pragma once
// Camera: a view of the world, perspective or orthographic (`orthographicSize` is half the
// height seen), drawn in depth order onto the screen or into a render texture. Screen points are
// pixels from the bottom-left corner; their z is the distance along the camera's forward.
// With a CameraDirector on the same object, the view follows the director's blend.

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/render/ray.h"
#include "engine/render/texture.h"

#include <vector>

namespace rezo {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 500;
    bool orthographic = false;
    float orthographicSize = 5;
    float depth = 0;  // lower draws first
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.06f, 0.07f, 0.10f, 1};
    uint32_t cullingMask = 0xffffffffu;
    RenderTextureRef targetTexture;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The pose it views from: its own, or the director's blend.
    Vec3 viewPosition() const;
    Quat viewRotation() const;
    float viewFieldOfView() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Ray ScreenPointToRay(const Vec3& screenPoint) const;
    Ray ScreenPointToRay(const Vec2& screenPoint) const { return ScreenPointToRay(Vec3(screenPoint, 0)); }
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    Vec3 WorldToViewportPoint(const Vec3& worldPoint) const;

    // The camera the game looks through: the first enabled one tagged "MainCamera", else the
    // first enabled camera that draws to the screen.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

private:
    friend class SceneRenderer;
    Vec3 ViewportToNdc(const Vec3& screenPoint) const;
    // The game frame its render texture was last drawn in, and which texture that was.
    int64_t targetDrawnFrame_ = -1;
    const RenderTexture* targetDrawn_ = nullptr;
};

}  // namespace rezo

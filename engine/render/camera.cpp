/*
 * Turns a camera's pose and lens settings into matrices and converts points between world,
 * viewport and pixels. Pose reads go through the view getters, so an enabled director on the same
 * object overrides position, rotation and field of view alike. Both matrices are rebuilt on each
 * call, and the ray and point conversions build on them. Living cameras sit in one shared list in
 * order of construction, which main() searches.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera_director.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rezo {
namespace {
// A function-local static is built on first use, so a camera constructed during static
// initialisation still finds its list.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    Camera* screen = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!screen && !c->targetTexture) screen = c;
    }
    return screen;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

Vec3 Camera::viewPosition() const {
    if (auto* d = GetComponent<CameraDirector>(); d && d->isActiveAndEnabled()) return d->Pose().position;
    return transform().position();
}

Quat Camera::viewRotation() const {
    if (auto* d = GetComponent<CameraDirector>(); d && d->isActiveAndEnabled()) return d->Pose().rotation;
    return transform().rotation();
}

float Camera::viewFieldOfView() const {
    if (auto* d = GetComponent<CameraDirector>(); d && d->isActiveAndEnabled()) return d->Pose().fieldOfView;
    return fieldOfView;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Vec3 p = viewPosition();
    const Quat q = viewRotation();
    return glm::lookAtLH(p, p + q * Vec3(0, 0, 1), q * Vec3(0, 1, 0));
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        // With orthographicSize 5 and aspect 1.6 the box spans -8 to 8 across and -5 to 5 up.
        // Depth maps to -1..1, which ScreenPointToRay counts on.
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(viewFieldOfView()), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::ViewportToNdc(const Vec3& s) const {
    // Takes pixels: x = 600 in an 800-wide view gives 600 / 800 * 2 - 1 = 0.5.
    return {s.x / static_cast<float>(pixelWidth()) * 2 - 1, s.y / static_cast<float>(pixelHeight()) * 2 - 1,
            0};
}

Ray Camera::ScreenPointToRay(const Vec3& s) const {
    const Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const Vec3 ndc = ViewportToNdc(s);
    // Unprojects the pixel on the near (-1) and far (1) planes, so the ray starts on the near
    // plane, not at the eye; s.z plays no part.
    Vec4 a = inv * Vec4(ndc.x, ndc.y, -1, 1);
    Vec4 b = inv * Vec4(ndc.x, ndc.y, 1, 1);
    const Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
    Ray r;
    r.origin = pa;
    r.direction = glm::normalize(pb - pa);
    return r;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    const Ray r = ScreenPointToRay(s);
    const Vec3 fwd = viewRotation() * Vec3(0, 0, 1);
    // s.z is the distance along forward from the camera's position.
    const float along = glm::dot(r.direction, fwd);
    const Vec3 eye = viewPosition();
    if (orthographic) return r.origin + fwd * (s.z - glm::dot(r.origin - eye, fwd));
    // The origin is already partway along forward: for near 0.3, s.z = 10 and along = 0.8, t = (10
    // - 0.3) / 0.8 = 12.125.
    const float t = along > 1e-6f ? (s.z - glm::dot(r.origin - eye, fwd)) / along : 0.0f;
    return r.origin + r.direction * t;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& w) const {
    const Vec4 clip = projectionMatrix() * worldToCameraMatrix() * Vec4(w, 1);
    const Vec3 fwd = viewRotation() * Vec3(0, 0, 1);
    const float z = glm::dot(w - viewPosition(), fwd);
    // In perspective, w is zero in the plane through the eye, where nothing projects, so the
    // centre is returned. Behind the eye x and y come out mirrored, and the negative z tells
    // callers so.
    if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& w) const {
    const Vec3 v = WorldToViewportPoint(w);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

}  // namespace rezo

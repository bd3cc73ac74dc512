#include "game/player/camera_follow.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"
#include "engine/physics/physics.h"
#include "game/core/singleton.h"
#include "game/settings/player_config.h"

namespace rezo {

// The player's screen-shake setting scales every shake; at 0 the camera never shakes.
void CameraFollow::CameraShake(float x) { trauma += x * PlayerConfig::Scale(PlayerConfig::Get().settings().screenShake); }

void CameraFollow::CameraZoomOut() {
    height = maxHeight;
    distance = maxDistance;
}

void CameraFollow::CameraZoomIn() {
    height = minHeight;
    distance = minDistance;
}

void CameraFollow::ZoomPortal() {
    height = 5;
    distance = 5;
}

void CameraFollow::HandleInputData() {
    viewState = viewState + 1 > 2 ? 0 : viewState + 1;
    if (static_cast<size_t>(viewState) < data.size() && data[static_cast<size_t>(viewState)]) {
        StartConfig(*data[static_cast<size_t>(viewState)], viewState);
    }
    if (AudioSource* s = GetComponent<AudioSource>(); s && viewSound) s->PlayOneShot(viewSound, 1);
    Log::Info("Ejecutando");
}

void CameraFollow::StartConfig(const CamData& _data, int _icon) {
    for (const Ref<GameObject>& icon : IconsView) {
        if (icon) icon->SetActive(false);
    }
    if (_icon >= 0 && static_cast<size_t>(_icon) < IconsView.size() && IconsView[static_cast<size_t>(_icon)]) {
        IconsView[static_cast<size_t>(_icon)]->SetActive(true);
    }
    transform().SetRotation(Euler(_data.rotation));
    height = _data.height;
    distance = _data.distance;
}

void CameraFollow::Start() {
    // The view the player chose as the default (the template sets viewState to it).
    const size_t first = static_cast<size_t>(viewState) < data.size() ? static_cast<size_t>(viewState) : 0;
    if (!data.empty() && data[first]) StartConfig(*data[first], viewState);
    MoveCamera();
}

void CameraFollow::Update() {
    if (Singleton::Instance().InCinematic()) return;
    Transform* t = target.get();
    const Vec3 camera = transform().position();
    if (!Physics::OverlapSphere(camera, 0.5f, obstacle).empty()) {
        if (!onCol && t) camDistance = Distance(t->position(), camera);
        onCol = true;
    } else {
        camDistance = 0;
        onCol = false;
    }
    if (!t) return;
    if (Physics::Linecast(t->position(), camera, obstacle)) {
        transform().Translate(Vec3(0, 0, 3 * Time::deltaTime()), Space::World);
    } else if (!onCol && colZoom > 0) {
        colZoom -= 3 * Time::deltaTime();
    }
}

void CameraFollow::LateUpdate() {
    if (Singleton::Instance().InCinematic()) return;
    MoveCamera();
}

Vec2 CameraFollow::AimStick() const {
    const Joystick* stick = joyShoot.get();
    return stick ? stick->Direction() : Vec2(0, 0);
}

void CameraFollow::MoveCamera() {
    Transform* t = target.get();
    if (!t) return;
    const Vec3 offset = AngleAxis(angle, Dir3::up) * Vec3(0, height, colZoom - distance);
    const Vec2 aim = AimStick();

    if (trauma > 0) trauma -= Time::deltaTime();
    shake = trauma * trauma;
    const float n = Mathf::PerlinNoise(Time::time() * shakeForce, 0);

    const Vec3 targetPos = t->position();
    const Vec3 goal(targetPos.x + aim.x * joyDistance + offset.x, offset.y, targetPos.z + aim.y * joyDistance + offset.z);
    const Vec3 camera = transform().position();
    if (onCol && Distance(targetPos, camera) < camDistance) {
        transform().SetPosition(SmoothDamp(camera, Vec3(goal.x, goal.y, camera.z), moveCameraSpeed, 0.1f,
                                           Mathf::Infinity, Time::deltaTime()));
    } else {
        transform().SetPosition(SmoothDamp(camera, goal, moveCameraSpeed, smoothTime, Mathf::Infinity, Time::deltaTime()));
    }

    const float pitch = data.empty() || static_cast<size_t>(viewState) >= data.size() || !data[static_cast<size_t>(viewState)]
                            ? 0.0f
                            : data[static_cast<size_t>(viewState)]->rotation.x;
    transform().SetRotation(Euler(Vec3(shake * 10 * n + pitch, shake * 35 * n, shake * 30 * n)));
    if (lookTarget) transform().LookAt(Vec3(targetPos.x, 0, targetPos.z));
}

}  // namespace rezo

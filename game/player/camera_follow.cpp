/*
 * Places the camera each frame from the player's position, the chosen view and, in a fight, the
 * framed opponent. Update probes for obstacles, nudges the camera along z and leaves its findings
 * in onCol, camDistance and colZoom, which MoveCamera reads from LateUpdate. MoveCamera builds an
 * offset from height, distance and angle, adds a horizontal shift that comes from the fight or
 * from the room, and springs toward the sum. The zoom calls only change height and distance, so
 * their effect shows gradually through that spring.
 */
#include "game/player/camera_follow.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/control_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"
#include "engine/physics/physics.h"
#include "game/core/singleton.h"
#include "game/settings/player_config.h"

#include <algorithm>
#include <cmath>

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

// Like the other zooms, this holds until another zoom or StartConfig overwrites both values.
void CameraFollow::ZoomPortal() {
    height = 5;
    distance = 5;
}

void CameraFollow::HandleInputData() {
    // Cycles 0, 1, 2, 0. The index advances even when that view has no data, in which case the old
    // placement and icon stay.
    viewState = viewState + 1 > 2 ? 0 : viewState + 1;
    if (static_cast<size_t>(viewState) < data.size() && data[static_cast<size_t>(viewState)]) {
        StartConfig(*data[static_cast<size_t>(viewState)], viewState);
    }
    if (AudioSource* s = GetComponent<AudioSource>(); s && viewSound) s->PlayOneShot(viewSound, 1);
    Log::Info("Ejecutando");
}

// Applies a placement and so cancels any zoom in force. Every icon is hidden before the chosen one
// is shown, which leaves none visible when the index is out of range.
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
    joyDistance = _data.lead;
}

void CameraFollow::Start() {
    // The view the player chose as the default (the template sets viewState to it).
    const size_t first = static_cast<size_t>(viewState) < data.size() ? static_cast<size_t>(viewState) : 0;
    if (!data.empty() && data[first]) StartConfig(*data[first], viewState);
    MoveCamera();
}

void CameraFollow::Update() {
    // A cinematic stops both Update and LateUpdate, so the rig leaves the camera's transform alone
    // meanwhile.
    if (Singleton::Instance().InCinematic()) return;
    Transform* t = target.get();
    const Vec3 camera = transform().position();
    if (!Physics::OverlapSphere(camera, 0.5f, obstacle).empty()) {
        // The distance is taken only on the first frame of contact; MoveCamera compares later
        // distances with it to tell whether the player has come closer since.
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
        // The extra closeness drains at 3 units a second, and only while the player is in sight
        // and the camera touches nothing.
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

const CamData* CameraFollow::View() const {
    // The cast turns a negative viewState into a huge index, so one comparison rejects both ends
    // of the range.
    return static_cast<size_t>(viewState) < data.size() ? data[static_cast<size_t>(viewState)] : nullptr;
}

Vec2 CameraFollow::Lead() const {
    const ControlSystem* controls = ControlSystem::Find();
    const Camera* camera = GetComponent<Camera>();
    if (controls && controls->pointerAim() && camera && camera->pixelHeight() > 0) {
        const Vec2 half(camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f);
        // Both axes are divided by half the height, which keeps the lead round rather than
        // stretched by the aspect. On a 1920x1080 screen a cursor 270 pixels above the middle
        // gives 0.5, or 1 metre at a lead of 2; the right edge gives 1.78, cut to 1.
        Vec2 off = (Input::mousePosition() - half) / half.y;
        if (const float l = glm::length(off); l > 1) off /= l;
        const Vec3 world = AngleAxis(angle, Dir3::up) * Vec3(off.x, 0, off.y);
        return Vec2(world.x, world.z) * joyDistance;
    }
    Vec2 aim = AimStick();
    if (const float l = glm::length(aim); l > 1) aim /= l;
    return aim * joyDistance;
}

bool CameraFollow::ShowsWithin(const Vec3& position, const Quat& rotation, const Vec3& point, float side, float up,
                               float down) const {
    const Camera* camera = GetComponent<Camera>();
    if (!camera) return true;
    const Vec3 v = point - position;
    const float z = glm::dot(v, rotation * Dir3::forward);
    // Rejects points behind the camera and also keeps the divisions by z below away from zero.
    if (z < camera->nearClipPlane) return false;
    const float tanV = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float x = glm::dot(v, rotation * Dir3::right) / z, y = glm::dot(v, rotation * Dir3::up) / z;
    // x and y are slopes from the view axis, so the limits are shares of the half-angle's tangent.
    // With a 60 degree field of view tanV is about 0.577, and an `up` of 0.55 admits slopes to
    // about 0.317.
    return std::abs(x) <= tanV * camera->aspect() * side && y <= tanV * up && y >= -tanV * down;
}

GroundReach CameraFollow::ReachOnTheGround(const Vec3& offset, const Quat& rotation) const {
    GroundReach reach;
    const Camera* camera = GetComponent<Camera>();
    if (!camera || offset.y <= 0) return reach;
    const float tanV = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanH = tanV * camera->aspect();
    // Where a ray through the screen point (sx, sy in -1..1) meets the ground, from the focus;
    // a ray at or above the horizon reaches as far as the camera sees.
    const auto ground = [&](float sx, float sy) {
        const Vec3 d = rotation * Vec3(sx * tanH, sy * tanV, 1);
        const float far = camera->farClipPlane;
        // The ray's forward part is 1, so t is depth along the view axis. From a height of 10, a
        // ray with d.y of -0.5 lands at t = 20, unless the far plane is nearer.
        const float t = d.y < -1e-4f ? std::min(offset.y / -d.y, far) : far;
        return offset + d * t;
    };
    reach.near = ground(0, -1).z;
    reach.far = ground(0, 1).z;
    reach.side = std::abs(ground(1, 0).x - ground(-1, 0).x) * 0.5f;
    return reach;
}

Vec2 CameraFollow::RoomFramedOffset(const Vec3& player, Vec2 lead, const Vec3& offset, const Quat& rotation) {
    const CamData* view = View();
    const std::optional<GroundRect> room = framesRooms ? rooms_.RoomAt(player) : std::nullopt;
    if (!view || !room) return lead;
    const WallMargins margins{view->nearMargin, view->farMargin, view->sideMargin};
    const Vec2 feet(player.x, player.z);
    // Confine works on world positions, so the feet are added going in and subtracted again to
    // return to an offset from the player.
    const Vec2 wanted = RoomFraming::Confine(feet + lead, ReachOnTheGround(offset, rotation), *room, margins) - feet;
    // As far toward it as keeps the player near the screen's middle.
    const Vec3 body = player + Vec3(0, 1, 0);
    const auto reaches = [&](float s) {
        const Vec3 at(player.x + wanted.x * s + offset.x, offset.y, player.z + wanted.y * s + offset.z);
        return ShowsWithin(at, rotation, body, view->reachSide, view->reachUp, view->reachDown);
    };
    if (reaches(1)) return wanted;
    // Bisects for the largest share of the shift that keeps the player in view. `lo` only moves to
    // shares that passed, so the result errs toward the player, to within 1/4096, and is zero if
    // none passes.
    float lo = 0, hi = 1;
    for (int i = 0; i < 12; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (reaches(mid) ? lo : hi) = mid;
    }
    return wanted * lo;
}

void CameraFollow::FrameWith(Transform& other, float radius) {
    frameTarget = &other;
    frameRadius = radius;
}

// Clears only the target; framePull and framing then ease back in MoveCamera instead of jumping.
void CameraFollow::StopFraming() { frameTarget = nullptr; }

bool CameraFollow::Frames(const Vec3& position, const Quat& rotation, const Vec3& point) const {
    return ShowsWithin(position, rotation, point, kFrameSides, kFrameTop, kFrameSides);
}

float CameraFollow::PullToFrame(const Vec3& focus, const Vec3& offset, float pitch, const Vec3& player,
                                const Vec3& other) const {
    const Quat rotation = Euler(Vec3(pitch, 0, 0));
    const float r = frameRadius;
    // The player, and the square about the boss that holds whatever lies within the radius.
    const Vec3 points[] = {player + Vec3(0, 1, 0),       other + Vec3(0, 2.5f, 0),   other + Vec3(r, 0.5f, r),
                           other + Vec3(-r, 0.5f, r), other + Vec3(r, 0.5f, -r), other + Vec3(-r, 0.5f, -r)};
    // The height limit can lower the maximum pull but never below 1. An offset 12 high allows the
    // full 2.2, one 20 high allows 30 / 20 = 1.5, and one 40 high stays at 1.
    const float most = std::max(1.0f, std::min(kMostFramePull, offset.y > 0 ? kMostFrameHeight / offset.y : kMostFramePull));
    for (float pull = 1; pull < most; pull += 0.05f) {
        const Vec3 at(focus.x + offset.x * pull, offset.y * pull, focus.z + offset.z * pull);
        bool all = true;
        for (const Vec3& p : points) all = all && Frames(at, rotation, p);
        if (all) return pull;
    }
    // Nothing tried showed every point, so the widest permitted pull is the best available.
    return most;
}

void CameraFollow::MoveCamera() {
    Transform* t = target.get();
    if (!t) return;
    Vec3 offset = AngleAxis(angle, Dir3::up) * Vec3(0, height, colZoom - distance);

    if (trauma > 0) trauma -= Time::deltaTime();
    // Squaring makes the shake die away softly: trauma of 0.5 shakes at 0.25, and 0.1 at only
    // 0.01.
    shake = trauma * trauma;
    const float n = Mathf::PerlinNoise(Time::time() * shakeForce, 0);
    const float pitch = data.empty() || static_cast<size_t>(viewState) >= data.size() || !data[static_cast<size_t>(viewState)]
                            ? 0.0f
                            : data[static_cast<size_t>(viewState)]->rotation.x;

    const Vec3 targetPos = t->position();
    // The view leads toward the aim, inside the room's walls; in a fight it looks between the
    // player and the boss, half the lead, and pulls back until both show.
    Vec3 focus = targetPos;
    Vec2 lead = Lead();
    float pull = 1;
    const Transform* other = frameTarget.get();
    const bool fight = other && other->gameObject().activeInHierarchy();
    if (fight) {
        focus = targetPos + (other->position() - targetPos) * kFrameWeight;
        focus += Vec3(lead.x, 0, lead.y) * 0.5f;
        // PullToFrame must get the offset before framePull scales it below, or each frame's pull
        // would be measured from an already pulled placement.
        pull = PullToFrame(focus, offset, pitch, targetPos, other->position());
    }
    // Exponential easing covers the same share of the gap per second at any frame rate, about 63%
    // in 0.35 seconds.
    framePull += (pull - framePull) * (1.0f - std::exp(-Time::deltaTime() / 0.35f));
    offset = Vec3(offset.x * framePull, offset.y * framePull, offset.z * framePull);
    if (fight) {
        // Set without easing, since the spring below already smooths the motion; after the fight
        // the room framing eases on from this value.
        framing = Vec2(focus.x - targetPos.x, focus.z - targetPos.z);
    } else {
        const Vec2 wanted = RoomFramedOffset(targetPos, lead, offset, Euler(Vec3(pitch, angle, 0)));
        const float ease = View() ? View()->easeTime : 0.35f;
        framing += (wanted - framing) * (1.0f - std::exp(-Time::deltaTime() / ease));
    }
    const Vec3 goal(targetPos.x + framing.x + offset.x, offset.y, targetPos.z + framing.y + offset.z);
    const Vec3 camera = transform().position();
    // Touching an obstacle with the player closer than at first contact, the camera keeps its z
    // and follows only in x and y, with a shorter smoothing time. Both branches share
    // moveCameraSpeed, so the spring's velocity carries over between them.
    if (onCol && Distance(targetPos, camera) < camDistance) {
        transform().SetPosition(SmoothDamp(camera, Vec3(goal.x, goal.y, camera.z), moveCameraSpeed, 0.1f,
                                           Mathf::Infinity, Time::deltaTime()));
    } else {
        transform().SetPosition(SmoothDamp(camera, goal, moveCameraSpeed, smoothTime, Mathf::Infinity, Time::deltaTime()));
    }

    // Rotation is rebuilt from the pitch each frame, so shake cannot accumulate and a placement's
    // own yaw and roll do not last.
    transform().SetRotation(Euler(Vec3(shake * 10 * n + pitch, shake * 35 * n, shake * 30 * n)));
    // Runs last because it replaces the rotation just set, shake included.
    if (lookTarget) transform().LookAt(Vec3(targetPos.x, 0, targetPos.z));
}

}  // namespace rezo

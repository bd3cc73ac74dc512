#pragma once
// CameraFollow: the game camera's rig. It hangs above and behind the player at one of three
// placements, follows with a smoothed spring, leans toward where the player aims, shakes with a
// decaying trauma, zooms for boss fights and portals, and creeps in when a wall hides the player.

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"
#include "engine/ui/joystick.h"
#include "game/player/cam_data.h"
#include "game/player/room_framing.h"

#include <vector>

namespace rezo {

// The scene's only camera rig; sits on the object named "Camera".
class CameraFollow : public Behaviour {
public:
    int viewState = 0;                     // set by the template (the icon shown at the start)
    std::vector<Ref<GameObject>> IconsView;  // one icon per view; set by the template
    std::vector<const CamData*> data;      // the views, at least three; set by the template
    Ref<Transform> target;                 // set by the template
    float height = 0;
    float distance = 0;
    float angle = 0;                       // set by the template
    float smoothTime = 0.2f;               // set by the template
    bool lookTarget = false;               // set by the template
    Ref<Joystick> joyShoot;                // the aim stick; set by the template
    float joyDistance = 0;                 // the lead toward the aim, metres; the view's own
    Vec3 moveCameraSpeed{0, 0, 0};
    float trauma = 0;
    float shake = 0;
    float shakeForce = 0;                  // set by the template
    float minHeight = 0, maxHeight = 0, minDistance = 0, maxDistance = 0;  // set by the template
    bool onCol = false;
    float colZoom = 0;                     // set by the template
    LayerMask obstacle;                    // set by the template
    float camDistance = 0;
    AudioClipRef viewSound;                // heard at a change of view; set by the template

    // --- framing the room ---
    // Where the view looks, from the player (x, z): the lead toward the aim, held inside the
    // room's walls and eased.
    Vec2 framing{0, 0};
    bool framesRooms = true;

    // --- framing a fight ---
    // While set, the view holds this (a boss) and the target together: it looks at a point
    // between them and pulls its placement back as far as both need, up to kMostFramePull.
    Ref<Transform> frameTarget;
    float frameRadius = 0;                 // how far around frameTarget must show
    float framePull = 1;                   // the pull now (1: the placement as it is), eased
    static constexpr float kMostFramePull = 2.2f;
    static constexpr float kMostFrameHeight = 30;  // nor higher than this
    // How far toward the boss the view's centre sits, 0 (the player) to 1 (the boss).
    static constexpr float kFrameWeight = 0.45f;
    // The share of the screen's half-height above its centre kept clear of the boss bar.
    static constexpr float kFrameTop = 0.62f;
    static constexpr float kFrameSides = 0.86f;

    void CameraShake(float x);
    void CameraZoomOut();
    void CameraZoomIn();
    void ZoomPortal();
    // The change-view button: the next of the three views.
    void HandleInputData();
    void StartConfig(const CamData& _data, int _icon);
    void MoveCamera();
    // Called each frame of a fight by the boss; StopFraming at its end.
    void FrameWith(Transform& other, float radius);
    void StopFraming();
    // Whether `point` shows inside the framed part of the screen (clear of the boss bar) from a
    // camera at `position` turned by `rotation`.
    bool Frames(const Vec3& position, const Quat& rotation, const Vec3& point) const;
    // How far the ground shows around the point a camera placed `offset` from it looks at.
    GroundReach ReachOnTheGround(const Vec3& offset, const Quat& rotation) const;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Vec2 AimStick() const;
    const CamData* View() const;
    // The lead toward the aim (world x, z): a stick's direction, or for a mouse the cursor's
    // place from the screen's middle (so moving the view does not move the lead).
    Vec2 Lead() const;
    // Where the view should look from the player outside a fight: the lead, kept inside the
    // room and never so far that the player leaves the middle of the screen.
    Vec2 RoomFramedOffset(const Vec3& player, Vec2 lead, const Vec3& offset, const Quat& rotation);
    // Whether `point` shows from a camera at `position` turned by `rotation`, within these shares
    // of the screen's half-width (each side) and half-height above and below its centre.
    bool ShowsWithin(const Vec3& position, const Quat& rotation, const Vec3& point, float side, float up,
                     float down) const;
    RoomFraming rooms_;
    // The least pull (from 1 up to kMostFramePull) at which both the player and the framed
    // boss show, looking at `focus` from the placement `offset` at pitch `pitch`.
    float PullToFrame(const Vec3& focus, const Vec3& offset, float pitch, const Vec3& player, const Vec3& other) const;
};

}  // namespace rezo

#include "game/templates/camera_rig_template.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/content/content_error.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/camera_director.h"
#include "game/player/cam_data.h"
#include "game/settings/player_config.h"
#include "game/player/camera_follow.h"
#include "game/player/occluder_fade.h"
#include "game/player/player_movement.h"

namespace rezo {
namespace {

// The views in the order the change-view button cycles them.
const char* const kViews[] = {"Standard", "High", "Low"};

void BuildRig(GameObject& root, const CameraRigLinks& links) {
    root.SetName("Camera");
    root.SetTag("MainCamera");
    auto& camera = root.AddComponent<Camera>();
    camera.fieldOfView = 50;
    camera.farClipPlane = 200;
    // The camera's own sounds (the change of view) play here.
    root.AddComponent<AudioSource>().outputAudioMixerGroup = GroupAudioMixer::Game()->FindGroup("Interface");

    auto& rig = root.AddComponent<CameraFollow>();
    // Cinematic cameras of a fight take the view over through the director, blending to them
    // and back.
    root.AddComponent<CameraDirector>();
    // The player's default view (the first, Standard, unless they chose another).
    rig.viewState = static_cast<int>(PlayerConfig::Get().settings().cameraView);
    rig.viewSound = SoundLibrary::Get("view_change");
    rig.IconsView = links.viewIcons;
    const AssetLibrary<CamData>& views = CamDataLibrary();
    for (const char* name : kViews) {
        const CamData* view = views.Find(name);
        if (!view) {
            throw ContentError(DataPath(std::string("cameras/") + name + ".json"), "",
                               "is missing: the camera cycles the views Standard, High and Low");
        }
        rig.data.push_back(view);
    }

    GameObject* player = GameObject::Find("Player");
    rig.target = links.target ? links.target : (player ? Ref<Transform>(&player->transform()) : Ref<Transform>());
    Ref<Joystick> aim = links.aimStick;
    if (!aim && player) {
        if (PlayerMovement* movement = player->GetComponent<PlayerMovement>()) aim = movement->JoystickShoot;
    }
    rig.joyShoot = aim;
    rig.angle = 0;
    rig.smoothTime = 0.15f;
    rig.lookTarget = false;
    // How far the view leads toward the aim is the view's own (its file's "lead").
    rig.shakeForce = 20;
    // Zoomed in is the first view again (after a boss's wide introduction, or a portal's close
    // look), not a closer one that loses a boss off the top of the screen.
    rig.minHeight = 11;
    rig.maxHeight = 18;
    rig.minDistance = 7.5f;
    rig.maxDistance = 11;
    rig.colZoom = 0;
    rig.obstacle = LayerMask::GetMask("Wall");

    // Walls and props in front of the player fade out.
    auto& fade = root.AddComponent<OccluderFade>();
    fade.target = rig.target;
    fade.occluders = LayerMask::GetMask("Wall");

    // Start where the first view puts it, so the spring does not sweep in from the origin.
    if (Transform* t = rig.target.get(); t && rig.data[static_cast<size_t>(rig.viewState)]) {
        const CamData& first = *rig.data[static_cast<size_t>(rig.viewState)];
        root.transform().SetPosition({t->position().x, first.height, t->position().z - first.distance});
    }
}

}  // namespace

Template CameraRigTemplate(CameraRigLinks links) {
    return Template("Camera", [links](GameObject& root) { BuildRig(root, links); });
}

GameObject& SpawnCameraRig(CameraRigLinks links) { return Instantiate(CameraRigTemplate(std::move(links))); }

}  // namespace rezo

/*
 * Puts together a floor's map from four pieces: the player's arrow, the HUD's corner panel, a
 * full-screen pointer layer and an overhead camera. One render texture joins them: the camera
 * draws into it and the panel shows it. The interface pieces are made first, because the Minimap
 * component on the camera object is then handed references to them. The last step gives the
 * panel's events their link back to the map, which did not exist when they were created.
 */
#include "game/templates/dungeon/minimap_rig.h"

#include "engine/anim/animator.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/math/vector_math.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_builder.h"

#include "game/dialogue/dialog_config.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/minimap_events.h"
#include "game/dungeon/pan_zoom_script.h"
#include "game/templates/minimap_marker.h"
#include "game/templates/player_rig.h"

#include <memory>

namespace rezo {
namespace {

constexpr float kCameraHeight = 60;
constexpr int kTexturePixels = 320;
constexpr float kPanelSize = 280;
const Color kMapBackground(0.02f, 0.04f, 0.08f, 1);

// The player's arrow on the map: a flat dart pointing along the player's facing.
void AddPlayerArrow(GameObject& player) {
    // Static, like the mesh below: built on the first call and shared by later ones, so a new
    // floor's arrow makes no new material or mesh.
    static const MaterialRef material = MakeMaterial("Rezo/Unlit", Color::white, "MinimapPlayer");
    static const MeshRef mesh = [] {
        MeshBuilder b;
        const Vec3 up{0, 1, 0};
        const Color c(1.0f, 0.85f, 0.3f);
        // Wound so that it faces up, towards the map camera.
        const uint32_t tip = b.AddVertex({0, 0, 2.6f}, up, {0.5f, 1}, c);
        const uint32_t right = b.AddVertex({1.7f, 0, -1.6f}, up, {1, 0}, c);
        // The notch lies ahead of the rear corners (-0.7 against -1.6), which gives the dart its
        // swept tail. The outline is concave there, so it is split along the line from tip to
        // notch.
        const uint32_t notch = b.AddVertex({0, 0, -0.7f}, up, {0.5f, 0.3f}, c);
        const uint32_t left = b.AddVertex({-1.7f, 0, -1.6f}, up, {0, 0}, c);
        b.AddTriangle(tip, right, notch);
        b.AddTriangle(tip, notch, left);
        return b.BuildShared("MinimapPlayerArrow");
    }();
    GameObject& arrow = GameObject::CreateChild("MinimapPlayerIcon", player.transform());
    // Above the rooms' plans and the portals' markers.
    arrow.transform().SetLocalPosition({0, kMinimapMarkerHeight + 1.5f, 0});
    // The map camera's mask names this layer alone; on another one the arrow would be missing from
    // the map.
    arrow.SetLayer(LayerMask::NameToLayer("Minimap"));
    arrow.AddComponent<MeshRenderer>(mesh, material).castShadows = false;
}

}  // namespace

// The rig's player and HUD root must be set, and the HUD root needs a RectTransform, since all
// three are dereferenced at once. The camera and the full-screen layer go into the player's own
// scene, while the arrow and the panel hang from the player and the HUD.
Minimap& SpawnMinimap(const PlayerRig& rig) {
    GameObject& player = *rig.player;
    Scene& scene = player.scene();
    AddPlayerArrow(player);
    auto texture = std::make_shared<RenderTexture>(kTexturePixels, kTexturePixels, "MinimapRenderTexture");

    // The corner panel: a frame with the map inside; it rolls up to a strip and down again.
    GameObject* hud = rig.hud.root.get();
    RectTransform& hudRect = *hud->GetComponent<RectTransform>();
    // Anchored to the HUD's top right corner with its pivot at the middle of its top edge: the
    // right side stands 160 - 280 / 2 = 20 in from the screen's edge, and a change of height
    // leaves the top edge in place.
    RectTransform& panelRect =
        UiBuilder::CreateElement("Minimap_Btn", hudRect, {1, 1}, {-160, -240}, {kPanelSize, kPanelSize}, {0.5f, 1});
    Image& frame = panelRect.gameObject().AddComponent<Image>();
    frame.color = Color(0.05f, 0.07f, 0.11f, 0.85f);
    frame.sprite = Sprites::RoundedRect({kPanelSize, kPanelSize}, 22);
    frame.type = Image::Type::Sliced;
    // 260 across inside the 280 frame and 10 down from its top, so a border of 10 shows on each
    // side.
    RectTransform& viewRect = UiBuilder::CreateElement("MinimapView", panelRect, {0.5f, 1}, {0, -10},
                                                       {kPanelSize - 20, kPanelSize - 20}, {0.5f, 1});
    RawImage& view = viewRect.gameObject().AddComponent<RawImage>();
    view.texture = texture;
    // Lets the pointer through to the frame behind, whose object carries MinimapEvents.
    view.raycastTarget = false;
    // Shown only while the panel is rolled up, kept upright by the animation.
    const bool english = DialogConfig::CurrentLanguage() == Language::english;
    Text& tab = UiBuilder::CreateText("MapTab", panelRect, {0.5f, 0.5f}, {0, 0}, {kPanelSize, 40},
                                      english ? "<b>MAP</b>" : "<b>MAPA</b>", 30, TextAlignment::Center);
    tab.color = Color(0.55f, 0.85f, 1.0f, 1);
    // Zero width hides the label from the start, without switching its object off.
    tab.transform().SetLocalScale({0, 1, 1});
    auto& animator = panelRect.gameObject().AddComponent<Animator>(AnimatorController::Get("minimap_panel"));
    auto& events = panelRect.gameObject().AddComponent<MinimapEvents>();
    events.minimapAnim = animator;

    // Minimap mode's own layer: clear, over the whole screen, taking the pointer; a hint below.
    Canvas& screen = UiBuilder::CreateCanvas(scene, "MinimapScreen", 11);
    screen.navigable = false;
    RectTransform& screenRect = *screen.GetComponent<RectTransform>();
    Image& catcher = UiBuilder::CreateImage("MinimapTouchArea", screenRect, {0.5f, 0.5f}, {0, 0}, {1920, 1080},
                                            Color(0, 0, 0, 0));
    // The 1920 by 1080 above is just a starting size; stretched to its parent, the catcher also
    // covers screens of another shape.
    catcher.GetComponent<RectTransform>()->Stretch();
    Image& hintBack = UiBuilder::CreateImage("MinimapHint", screenRect, {0.5f, 0}, {0, 60}, {1500, 70},
                                             Color(0.03f, 0.05f, 0.09f, 0.8f), Sprites::RoundedRect({1500, 70}, 30));
    // A tap or drag that lands on the hint still reaches the catcher beneath it.
    hintBack.raycastTarget = false;
    UiBuilder::CreateText("MinimapHintText", *hintBack.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0},
                          {1460, 60},
                          english ? "Drag to look around   Wheel or pinch to zoom   Tap a portal to travel   Tap or M to close"
                                  : "Arrastra: mirar   Rueda o pellizco: zoom   Toca un portal: viajar   Toca o M: cerrar",
                          30, TextAlignment::Center);
    // Switched off once its children are built, or the invisible catcher would take the pointer
    // during normal play.
    screen.gameObject().SetActive(false);

    // The camera, straight down from above the player, drawing into the panel's texture.
    GameObject& cameraObject = scene.CreateGameObject("MinimapCamera");
    const Vec3 feet = player.transform().position();
    cameraObject.transform().SetPosition({feet.x, kCameraHeight, feet.z});
    // A pitch of 90 degrees turns the view from +Z to straight down and leaves world +Z at the top
    // of the map.
    cameraObject.transform().SetRotation(Euler({90, 0, 0}));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = Minimap::kFollowSize;
    camera.nearClipPlane = 1;
    // With the camera at 60, the planes at 1 and 70 take in heights from 59 down to -10, so the
    // markers floating over the rooms fall well inside.
    camera.farClipPlane = kCameraHeight + 10;
    camera.backgroundColor = kMapBackground;
    camera.cullingMask = LayerMask::GetMask("Minimap").value;
    camera.targetTexture = texture;
    auto& map = cameraObject.AddComponent<Minimap>();
    auto& panZoom = cameraObject.AddComponent<PanZoomScript>();
    // Panning and zooming start off, since the map begins as the corner view at its follow size.
    panZoom.SetEnabled(false);
    map.player = player.transform();
    map.minimapLayer = LayerMask::GetMask("Minimap");
    // Looked up by name, so the camera rig has to be spawned before the map; otherwise mainCamera
    // stays unset.
    if (GameObject* main = GameObject::Find("Camera")) map.mainCamera = main->GetComponent<Camera>();
    map.HUD = rig.hud.root;
    map.minimapRenderTxt = texture;
    map.minimap = panelRect.gameObject();
    map.minimapEvents = events;
    map.fullScreenCatcher = screen.gameObject();
    auto& source = cameraObject.AddComponent<AudioSource>();
    source.outputAudioMixerGroup = GroupAudioMixer::Game()->FindGroup("Interface");
    map.source = source;
    map.openSound = SoundLibrary::Get("ui_tap");
    map.closeSound = SoundLibrary::Get("ui_click");
    events.minimapScript = map;
    return map;
}

}  // namespace rezo

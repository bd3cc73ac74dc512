#pragma once
// Minimap: the top-down map camera's behaviour. Outside minimap mode the camera hangs over the
// player and draws the discovered rooms' markers into a texture the HUD's corner panel shows; in
// minimap mode it takes the whole screen (the HUD hides, the game camera is off), pans and zooms
// with its PanZoomScript, and a tap on a portal marker teleports the player there. The mode is
// entered by the "minimap" control (M, Tab, the pad's Back), which also leaves it, or by a tap on
// the panel; never during a room's fight, with the panel swiped away or the game camera off.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace rezo {

class Camera;
class MinimapEvents;
class PanZoomScript;
class Transform;

class Minimap : public Behaviour {
public:
    // Designer-set.
    Ref<Transform> player;
    LayerMask minimapLayer;
    Ref<Camera> mainCamera;
    Ref<GameObject> HUD;
    RenderTextureRef minimapRenderTxt;
    Ref<GameObject> minimap;
    Ref<MinimapEvents> minimapEvents;
    // A clear full-screen element shown in minimap mode: it takes the pointer, so that panning
    // the map neither aims nor fires.
    Ref<GameObject> fullScreenCatcher;
    // Heard as the full map opens and closes, from `source`.
    AudioClipRef openSound, closeSound;
    Ref<AudioSource> source;

    // Working state.
    bool minimapMode = false;
    Ref<Camera> minimapCamera;
    Ref<PanZoomScript> panZoomBehaviour;
    bool canInteract = true;

    bool MiniMapMode() const { return minimapMode; }
    bool CanInteract() const { return canInteract; }
    void SetCanInteract(bool value) { canInteract = value; }

    void MinimapModeOn();
    void MinimapModeOff();
    // The player asks for the map (a key, the pad, a tap on the panel): not behind the loading
    // screen, nor over the pause menu.
    void PlayerOpensMap();
    // Whether a screen point is on the map itself, not on an element drawn over it (the pause
    // menu): only there do presses pan, zoom, pick portals or close the map.
    bool PointerOnMap(Vec2 screenPoint) const;

    static constexpr float kFollowSize = 30;
    static constexpr float kModeSize = 20;
    static constexpr float kPickDistance = 100;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace rezo

#pragma once
// SceneRenderer: the frame system that draws the 3-D scene. In Draw it renders every enabled
// camera (render-texture cameras first, then by depth) with the lights, blob shadows and, while
// they are on, the debug lines (cleared every frame). It is added after the window, whose Draw
// clears the screen; the interface draws after it, into the same context and framebuffer, and
// shows render textures through its device. A backend that draws nothing skips the cameras that
// draw into render textures: no one sees them. Below a render scale of 1 the cameras that draw
// to the screen draw into a smaller picture of the renderer's own, stretched over the screen
// once they are all done (before the interface).

#include "engine/core/runtime.h"
#include "engine/render/render_device.h"

#include <memory>

namespace rezo {

class Camera;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int64_t triangles = 0;
    // The size the cameras that draw to the screen drew at (the render scale's), 0 when none did.
    int sceneWidth = 0, sceneHeight = 0;
};

class SceneRenderer : public FrameSystem {
public:
    explicit SceneRenderer(std::unique_ptr<RenderDevice> device);
    ~SceneRenderer() override;

    void Draw() override;
    // Draws one camera now, into its target or the screen.
    void Render(Camera& camera);

    RenderDevice& device() { return *device_; }
    // The scene renderer made last that still exists (the one the interface shows textures of).
    static SceneRenderer* Active();
    // True when this frame's drawing will cover the whole screen with the scene's own clear (the
    // first camera to draw to the screen clears it, or a smaller picture is stretched over it),
    // so the window's clear before it would be wasted.
    bool CoversScreen() const;
    // The last frame's figures.
    const RenderStats& stats() const { return stats_; }

private:
    // `screenTarget`: where a camera that draws to the screen draws (null: the screen itself).
    void Render(Camera& camera, const RenderTexture* screenTarget, bool firstOnTarget);
    void DrawShadows(const RenderView& view);
    // The smaller picture the screen's cameras draw into below a render scale of 1.
    RenderTextureRef scaledScreen_;
    std::unique_ptr<RenderDevice> device_;
    RenderStats stats_;
    DrawList list_;
    Mesh shadowMesh_;
    MaterialRef shadowMaterial_;
};

}  // namespace rezo

#pragma once
// RenderDevice: the small interface between the scene renderer and a drawing backend. The
// OpenGL 3.3 backend (gl/) draws; the null backend draws nothing but counts, for runs where
// nothing is shown (headless without a screenshot).

#include "engine/core/debug_lines.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rezo {

// What every draw of one camera shares: the view, the lights, the fog and the clock.
struct FrameUniforms {
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0, 0, 0};
    Vec3 sunDirection{0.3f, -1, 0.4f};  // the way the light travels
    Color sunColor = Color::white;
    Color ambientSky, ambientGround;
    // The point lights nearest the camera; each draw takes the (up to four) that reach it.
    static constexpr int kMaxPointLights = 8;
    Vec4 pointPositions[kMaxPointLights]{};  // xyz, range in w
    Vec4 pointColors[kMaxPointLights]{};     // rgb times intensity
    int pointCount = 0;
    Color fogColor;
    float fogStart = 30, fogEnd = 90;
    bool fog = false;
    float time = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Starts drawing into `target` (null: the screen) of that size; clears what is asked.
    virtual void BeginPass(const RenderTexture* target, int width, int height, const Color* clearColor,
                           bool clearDepth) = 0;
    virtual void SetFrame(const FrameUniforms& frame) = 0;
    virtual void Draw(const DrawItem& item) = 0;
    virtual void DrawLines(const std::vector<DebugLine>& lines) = 0;
    virtual void EndPass() = 0;
    // Stretches a render texture's picture over the whole screen (`width` by `height`), smoothly.
    virtual void BlitToScreen(const RenderTexture& /*source*/, int /*width*/, int /*height*/) {}
    // Reads the screen's pixels, rows from the bottom, RGBA. False when there is nothing to read.
    virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;
    virtual bool drawsPixels() const = 0;
    // The backend's name of a texture (uploaded, or a render texture's target made, if need be),
    // so the interface can show it; 0 for a backend that draws nothing. Leaves the screen bound.
    virtual uint32_t NativeTexture(const Texture&) { return 0; }

    int drawCalls = 0;
    int64_t triangles = 0;
};

std::unique_ptr<RenderDevice> MakeNullRenderDevice();
// Needs the window's (or an offscreen) OpenGL 3.3 core context to be current.
std::unique_ptr<RenderDevice> MakeGlRenderDevice();

}  // namespace rezo

// The null drawing backend: counts what would be drawn and draws nothing.
#include "engine/render/render_device.h"

namespace rezo {
namespace {

// Pass, frame and pixel calls have no effect, so only Draw and DrawLines change the counters.
class NullRenderDevice final : public RenderDevice {
public:
    void BeginPass(const RenderTexture*, int, int, const Color*, bool) override {}
    void SetFrame(const FrameUniforms&) override {}
    void Draw(const DrawItem& item) override {
        ++drawCalls;
        // The submesh's range gives the count, so 36 indices add 12 triangles; an item without a
        // mesh still counts as a call but adds none.
        triangles += item.mesh ? item.mesh->GetSubMesh(item.submesh).indexCount / 3 : 0;
    }
    void DrawLines(const std::vector<DebugLine>& lines) override {
        // A whole batch of lines counts as one call.
        if (!lines.empty()) ++drawCalls;
    }
    void EndPass() override {}
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
    bool drawsPixels() const override { return false; }
};

}  // namespace

std::unique_ptr<RenderDevice> MakeNullRenderDevice() { return std::make_unique<NullRenderDevice>(); }

}  // namespace rezo

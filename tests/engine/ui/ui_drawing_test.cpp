// The interface drawn offscreen with OpenGL, checked by its pixels: over the window's clear
// colour, in the places its layout says, filled bars cut where their fill says, text lit.
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/gl_driver.h"

#include "engine/app/window.h"
#include "engine/render/render_device.h"
#include "engine/render/screen_capture.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

constexpr int kW = 192, kH = 108;  // a tenth of the reference resolution

class UiDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        testing::KeepGlDriverLoaded();
        window_ = OpenWindow({"ui test", kW, kH, false}, error);
        ASSERT_TRUE(window_) << error;
        Screen::SetSize(kW, kH);
        world_.runtime().AddSystem(window_.get());
        device_ = MakeGlRenderDevice();
    }
    void TearDown() override {
        if (capture_) world_.runtime().RemoveSystem(capture_.get());
        if (window_) world_.runtime().RemoveSystem(window_.get());
    }
    // Draws one frame; the capture comes after the interface so it sees its drawing.
    void Draw() {
        if (!capture_) {
            capture_ = std::make_unique<ScreenCapture>(*device_);
            world_.runtime().AddSystem(capture_.get());
        }
        world_.Step();
    }
    Color Pixel(int x, int y) const {
        const auto& p = capture_->pixels();
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, 1};
    }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }

    testing::TestWorld world_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<ScreenCapture> capture_;
};

TEST_F(UiDrawing, ImagesBarsAndTextLandWhereTheLayoutPutsThem) {
    Canvas& canvas = UiBuilder::CreateCanvas(world_.scene(), "Canvas");
    RectTransform& root = *canvas.gameObject().GetComponent<RectTransform>();
    // A red block in the bottom-left quarter, a half-filled green bar across the top.
    UiBuilder::CreateImage("Block", root, Vec2(0, 0), Vec2(480, 270), {960, 540}, Color::red);
    Image& bar = UiBuilder::CreateImage("Bar", root, Vec2(0.5f, 1), Vec2(0, -100), {1920, 200}, Color::green);
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.5f;
    Text& label = UiBuilder::CreateText("Label", root, Vec2(1, 0), Vec2(-480, 270), {960, 540}, "<b>MMM</b>",
                                        300, TextAlignment::Center);
    label.color = Color::white;
    Draw();
    ASSERT_TRUE(capture_->hasFrame());
    const Color clear = Pixel(kW / 2, kH / 2);
    EXPECT_TRUE(Near(Pixel(20, 20), Color::red));
    EXPECT_TRUE(Near(Pixel(20, kH - 5), Color(0, 1, 0, 1))) << "the filled half of the bar";
    EXPECT_TRUE(Near(Pixel(kW - 20, kH - 5), clear)) << "the empty half";
    int lit = 0;
    for (int y = 0; y < kH / 2; ++y) {
        for (int x = kW / 2; x < kW; ++x) lit += Pixel(x, y).r > 0.8f && Pixel(x, y).g > 0.8f;
    }
    EXPECT_GT(lit, 100) << "the label's glyphs are drawn in white";
    label.maxVisibleCharacters = 0;
    Draw();
    int still = 0;
    for (int y = 0; y < kH / 2; ++y) {
        for (int x = kW / 2; x < kW; ++x) still += Pixel(x, y).r > 0.8f && Pixel(x, y).g > 0.8f;
    }
    EXPECT_EQ(still, 0) << "no visible characters, nothing drawn";
}

}  // namespace
}  // namespace rezo

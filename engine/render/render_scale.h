#pragma once
// RenderScale: the share of the screen's width and height the 3-D scene is drawn at, from 0.5 to
// 1.0. Below 1 the cameras that draw to the screen draw into a smaller picture that is then
// stretched over the screen (smoothly), and the interface is drawn over it at the screen's own
// size, so text stays sharp: a machine that cannot shade every pixel of the frame in time keeps
// its frame rate with a softer picture. Only drawing reads it; the game's behaviour never does.

namespace rezo {

class RenderScale {
public:
    static constexpr float kMinimum = 0.5f;
    static constexpr float kMaximum = 1.0f;

    static float Get();
    // Clamped into kMinimum..kMaximum.
    static void Set(float scale);
    // A side of `screenPixels` at the scale, at least 1.
    static int Scaled(int screenPixels);
};

}  // namespace rezo

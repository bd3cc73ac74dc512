// The window backend on SDL2 with an OpenGL 3.3 core context.
#include "engine/app/window.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/display.h"
#include "engine/platform/screen.h"
#include "engine/render/scene_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#define SDL_MAIN_HANDLED
#include "engine/platform/sdl/sdl_library.h"

#include <cstdlib>
#include <cstring>

namespace rezo {
namespace {

// Maps by physical key position, not by the letter printed on it. The range cases need the
// letters, Num1 to Num9 and F1 to F12 to be consecutive in Key: SDL_SCANCODE_C is two past A and
// gives Key::A + 2. The 0 key is handled apart because SDL places it after 9. Keys not listed give
// Key::None.
Key KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        default: return Key::None;
    }
}

// Owns the SDL window and its GL context, and feeds window events into the shared InputState.
// Sizes from events and settings are in window units, while Screen and GL work in drawable pixels;
// UpdateSize keeps the factors between them current.
class SdlWindow final : public Window {
public:
    // The context goes before the window it was made for. This also cleans up after an Open that
    // failed halfway.
    ~SdlWindow() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    bool Open(const WindowSettings& s, std::string& error) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const bool explicitDriver = driver && *driver;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // Tested before SDL starts, so the user gets a message that says what to do. A driver
        // named in SDL_VIDEODRIVER skips the test, as it may need neither display variable; an
        // empty variable counts as unset.
        if (!explicitDriver && !(x11 && *x11) && !(wayland && *wayland)) {
            error = "no display found (DISPLAY is not set); run with --headless, or under a desktop";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("cannot open a display: ") + SDL_GetError();
            return false;
        }
        // SDL reads these attributes while creating the window and context, so they must be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                   s.height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetSwapInterval(0);  // frames are paced to the target frame rate instead
        SDL_DisplayMode mode;
        // Zero means success; otherwise the refresh rate in Screen is left alone.
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0) {
            Screen::SetRefreshRate(mode.refresh_rate);
        }
        // Reads the real size back, since the desktop may not grant the one asked for and a
        // high-DPI drawable can be larger.
        UpdateSize();
        followsDisplay_ = s.followsDisplay;
        // Counts the present revision as taken up, so the first PollInput does not replace the
        // size and fullscreen state given in the settings with the display's own.
        appliedDisplay_ = Display::revision();
        applied_ = Display::mode();
        applied_.fullscreen = s.fullscreen;
        applied_.width = s.width;
        applied_.height = s.height;
        // Both clocks start here, so the time spent opening the window is not counted in the first
        // frame.
        lastCounter_ = SDL_GetPerformanceCounter();
        frameDeadline_ = lastCounter_;
        return true;
    }

    void PollInput() override {
        // Runs before the events, so that their positions are converted with the new size.
        if (followsDisplay_ && appliedDisplay_ != Display::revision()) ApplyDisplay();
        InputState& input = InputState::Get();
        if (Screen::cursorVisible() != cursorShown_) {
            cursorShown_ = Screen::cursorVisible();
            SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit_ = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                    // Releases made while another window has the focus may not arrive here, so
                    // everything held is let go now.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // A held key sends repeated key-downs; skipping them leaves one press and one
                    // release.
                    if (!e.key.repeat) {
                        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
                        input.SetKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // SDL also reports touches as mouse events under this id. They are skipped
                    // because the finger events below already deliver them.
                    if (e.motion.which != SDL_TOUCH_MOUSEID) input.SetMousePosition(ToScreen(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    // Set before the button, so the click lands on its own point even when no
                    // motion event came first.
                    input.SetMousePosition(ToScreen(e.button.x, e.button.y));
                    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    if (e.button.button == SDL_BUTTON_LEFT) input.SetMouseButton(MouseButton::Left, down);
                    if (e.button.button == SDL_BUTTON_RIGHT) input.SetMouseButton(MouseButton::Right, down);
                    if (e.button.button == SDL_BUTTON_MIDDLE) input.SetMouseButton(MouseButton::Middle, down);
                    break;
                }
                case SDL_MOUSEWHEEL: input.AddScroll(static_cast<float>(e.wheel.y)); break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Finger positions run from 0 to 1 with y downwards, while the screen's y runs
                    // upwards: (0.25, 0.25) on a 1280 x 720 screen becomes (320, 540).
                    const Vec2 p(e.tfinger.x * static_cast<float>(Screen::width()),
                                 (1.0f - e.tfinger.y) * static_cast<float>(Screen::height()));
                    // SDL's finger id has 64 bits; the mask keeps the low 31, so the int is never
                    // negative.
                    const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
                    if (e.type == SDL_FINGERDOWN) input.TouchDown(id, p);
                    if (e.type == SDL_FINGERMOTION) input.TouchMove(id, p);
                    if (e.type == SDL_FINGERUP) input.TouchUp(id, p);
                    break;
                }
                default: break;
            }
        }
    }

    void Draw() override {
        // Comes before the early return below, so the viewport is reset to the whole drawable in
        // either case.
        glViewport(0, 0, drawableWidth_, drawableHeight_);
        // The scene's cameras clear the screen themselves: a second clear before theirs costs the
        // software rasteriser a whole frame's worth of writes (the render-texture cameras drawn in
        // between make it its own pass).
        if (const SceneRenderer* scene = SceneRenderer::Active(); scene && scene->CoversScreen()) return;
        glClearColor(0.06f, 0.07f, 0.10f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void Present() override { SDL_GL_SwapWindow(window_); }

    bool quitRequested() const override { return quit_; }

    // Flips what the window itself reports, not the stored mode, so it works whether or not the
    // window follows the display.
    void ToggleFullscreen() override {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        UpdateSize();
        if (!followsDisplay_) return;
        // Kept as the display's mode, so the settings show it.
        DisplayMode mode = Display::mode();
        mode.fullscreen = !full;
        Display::Set(mode);
        applied_.fullscreen = mode.fullscreen;
        // The window already has this change; noting the revision keeps the next PollInput from
        // applying it again.
        appliedDisplay_ = Display::revision();
    }

    // Takes up the display's mode: fullscreen or the window's size, vsync.
    void ApplyDisplay() {
        const DisplayMode& want = Display::mode();
        appliedDisplay_ = Display::revision();
        // Leaving fullscreen comes before the resize below, because SDL applies a window size only
        // to a window that is not fullscreen.
        if (want.fullscreen != applied_.fullscreen) {
            SDL_SetWindowFullscreen(window_, want.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        // The fullscreen test also catches a return to windowed mode at an unchanged width and
        // height, where the size still has to be set.
        if (!want.fullscreen && (want.width != applied_.width || want.height != applied_.height ||
                                 want.fullscreen != applied_.fullscreen)) {
            SDL_SetWindowSize(window_, want.width, want.height);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        if (want.vsync != applied_.vsync) SDL_GL_SetSwapInterval(want.vsync ? 1 : 0);
        applied_ = want;
        UpdateSize();
    }

    // Waits for a deadline that moves on by one frame period per call; a rate of 0 or less means
    // no waiting. As the deadline builds on the last one and not on the present time, a slightly
    // late frame is followed by a shorter wait and the average rate holds. The loop sleeps in 1 ms
    // steps and stops when a millisecond or less is left, since a further sleep could overshoot.
    void PaceFrame(int targetFrameRate) override {
        if (targetFrameRate <= 0) return;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        // With a counter of 1,000,000,000 ticks a second and a target of 60, this adds 16,666,666
        // ticks.
        frameDeadline_ += freq / static_cast<Uint64>(targetFrameRate);
        const Uint64 now = SDL_GetPerformanceCounter();
        // The limit is a quarter of a second; without the reset, a long stall would be followed by
        // a burst of frames with no wait.
        if (now > frameDeadline_ + freq / 4) frameDeadline_ = now;  // far behind: do not try to catch up
        while (SDL_GetPerformanceCounter() + freq / 1000 < frameDeadline_) SDL_Delay(1);
    }

    // Measures from the previous call, so call it once per frame: a second call would get almost
    // nothing and shorten the next frame's time.
    double ElapsedSeconds() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double s = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
        return s;
    }

private:
    // From window units with y downwards to drawable pixels with y upwards. In a 640 x 360 window
    // with a 1280 x 720 drawable, (100, 50) becomes (200, 620).
    Vec2 ToScreen(int x, int y) const {
        return {static_cast<float>(x) * scaleX_, static_cast<float>(Screen::height()) - static_cast<float>(y) * scaleY_};
    }
    // Must run after each size change, as drawing, Screen and the pointer positions all depend on
    // it.
    void UpdateSize() {
        int w, h;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
        Screen::SetSize(drawableWidth_, drawableHeight_);
        // A window reported with no width or height gets a factor of 1 in place of a division by
        // zero.
        scaleX_ = w > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(w) : 1.0f;
        scaleY_ = h > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(h) : 1.0f;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool quit_ = false;
    bool cursorShown_ = true;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Uint64 lastCounter_ = 0;
    // Performance counter ticks at which the current frame should end.
    Uint64 frameDeadline_ = 0;
    bool followsDisplay_ = false;
    // The Display revision last taken up; PollInput compares it to notice a change.
    uint64_t appliedDisplay_ = 0;
    // The mode last applied, so that ApplyDisplay touches only what differs.
    DisplayMode applied_;
};

}  // namespace

// Returns null with `error` set on failure; dropping the window object then frees whatever Open
// had already created.
std::unique_ptr<Window> OpenWindow(const WindowSettings& settings, std::string& error) {
    auto window = std::make_unique<SdlWindow>();
    if (!window->Open(settings, error)) return nullptr;
    return window;
}

}  // namespace rezo

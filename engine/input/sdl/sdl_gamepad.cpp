// Game controllers through SDL's game-controller support. The window owns SDL and pumps its
// events; controller state is read here once a frame, and controllers are opened and closed as
// they come and go. The controller that was used last is the one the game reads.
#include "engine/core/log.h"
#include "engine/input/gamepad_backend.h"

#include "engine/platform/sdl/sdl_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace rezo {
namespace {

constexpr float kAxisScale = 1.0f / 32767.0f;

// SDL axis values run from -32768 to 32767. The scale takes 32767 to 1, while -32768 comes out
// just below -1, which is what the clamp cuts off.
float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) * kAxisScale, -1.0f, 1.0f);
}

class SdlGamepadBackend final : public GamepadBackend {
public:
    // SDL closes its controllers when the subsystem quits, so the handles are closed here only
    // while it still runs; after that they no longer point at anything.
    ~SdlGamepadBackend() override {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
        }
    }

    // One pass per frame, in a fixed order: drop the controllers that are gone, open the new ones,
    // choose the active one, then copy its state into input. By the time of the choice, pads_
    // holds only handles that were attached or opened in this pass.
    void Poll(InputState& input) override {
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            pads_.clear();  // SDL closed them when it shut down
            active_ = nullptr;
            Disconnect(input);
            return;
        }
        SDL_GameControllerUpdate();
        // The index moves on only when nothing was erased, because erasing shifts the next
        // controller into slot i.
        for (size_t i = 0; i < pads_.size();) {
            if (!SDL_GameControllerGetAttached(pads_[i])) {
                // The name is fetched before the close, since it belongs to the open controller.
                Log::Info(std::string("Controller removed: ") + Name(pads_[i]));
                // Without this reset active_ would keep pointing at a closed controller; null lets
                // the fallback below pick another.
                if (active_ == pads_[i]) active_ = nullptr;
                SDL_GameControllerClose(pads_[i]);
                pads_.erase(pads_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            if (!SDL_IsGameController(i)) continue;
            // Device indices shift as devices come and go, but an instance id stays with a device
            // while it is attached, so the id tells whether this one is already open.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            const bool open = std::any_of(pads_.begin(), pads_.end(), [id](SDL_GameController* p) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
            });
            if (open) continue;
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
                pads_.push_back(pad);
                Log::Info(std::string("Controller connected: ") + Name(pad));
            }
        }
        if (pads_.empty()) {
            Disconnect(input);
            return;
        }
        // An idle active controller stays active until another is busy. If several are busy at
        // once, the one latest in pads_ wins, as each busy one replaces the choice before it.
        for (SDL_GameController* p : pads_) {
            if (p != active_ && Busy(p)) active_ = p;
        }
        if (!active_) active_ = pads_.front();
        Read(*active_, input);
    }

private:
    static const char* Name(SDL_GameController* pad) {
        const char* name = SDL_GameControllerName(pad);
        return name ? name : "unnamed";
    }

    // Any pressed button counts as use, but an axis must pass half its travel, so a stick resting
    // slightly off centre does not take over: raw 16384 counts, 16383 does not.
    static bool Busy(SDL_GameController* p) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            if (SDL_GameControllerGetButton(p, static_cast<SDL_GameControllerButton>(b))) return true;
        }
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
            if (std::fabs(Axis(p, static_cast<SDL_GameControllerAxis>(a))) > 0.5f) return true;
        }
        return false;
    }

    void Read(SDL_GameController& padRef, InputState& input) {
        SDL_GameController* pad = &padRef;
        wrote_ = true;
        input.SetPadConnected(true);
        // Buttons SDL knows beyond these fifteen are not passed on, though Busy still counts them
        // as use.
        static const std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
            {SDL_CONTROLLER_BUTTON_A, PadButton::A},
            {SDL_CONTROLLER_BUTTON_B, PadButton::B},
            {SDL_CONTROLLER_BUTTON_X, PadButton::X},
            {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
            {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
            {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
            {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
            {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
            {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
            {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
            {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
            {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
            {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
            {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
        };
        for (const auto& [sdl, button] : kButtons)
            input.SetPadButton(button, SDL_GameControllerGetButton(pad, sdl) != 0);
        const float lt = Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        const float rt = Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        // Triggers are axes in SDL. The game gets them twice: as a button that is down above half
        // travel, and below as the analog value.
        input.SetPadButton(PadButton::LeftTrigger, lt > 0.5f);
        input.SetPadButton(PadButton::RightTrigger, rt > 0.5f);
        // SDL's stick y grows downwards; the game's grows forwards (up).
        input.SetPadAxis(PadAxis::LeftX, Axis(pad, SDL_CONTROLLER_AXIS_LEFTX));
        input.SetPadAxis(PadAxis::LeftY, -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        input.SetPadAxis(PadAxis::RightX, Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
        input.SetPadAxis(PadAxis::RightY, -Axis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
        input.SetPadAxis(PadAxis::LeftTrigger, lt);
        input.SetPadAxis(PadAxis::RightTrigger, rt);
    }

    // Only a backend that wrote the pad state clears it, so a state set by hand stays.
    void Disconnect(InputState& input) {
        // wrote_ also makes the disconnect go out once, not on every frame without a controller.
        if (!wrote_) return;
        input.SetPadConnected(false);
        wrote_ = false;
    }

    std::vector<SDL_GameController*> pads_;
    // Null or one of the handles in pads_, which owns them.
    SDL_GameController* active_ = nullptr;
    bool wrote_ = false;
};

// Open handles of the virtual controllers, keyed by instance id. The map is shared by the attach,
// set and detach functions below and is separate from the backend's own pads_.
std::map<int, SDL_Joystick*>& VirtualPads() {
    static std::map<int, SDL_Joystick*> pads;
    return pads;
}

}  // namespace

std::unique_ptr<GamepadBackend> MakePlatformGamepadBackend() { return std::make_unique<SdlGamepadBackend>(); }

// Adds a software controller to SDL's device list, where Poll comes across it like a plugged-in
// one. Returns its instance id for the calls below, or -1 on failure, such as when the controller
// subsystem is not running.
int AttachVirtualGamepad(const char* name) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return -1;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    // The attach call gives a device index, which may change later, so the joystick is opened to
    // get at its lasting instance id.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return -1;
    const int id = SDL_JoystickInstanceID(joystick);
    VirtualPads()[id] = joystick;
    return id;
}

// An unknown id is ignored. SDL applies the value at its next update, which Poll triggers, so the
// game sees it from the following Poll on.
void SetVirtualGamepadAxis(int id, PadAxis axis, float value) {
    auto it = VirtualPads().find(id);
    if (it == VirtualPads().end()) return;
    // The controller's own conventions: y grows downwards, triggers run 0..1.
    const bool flip = axis == PadAxis::LeftY || axis == PadAxis::RightY;
    // This undoes the sign change in Read: LeftY 1 is stored as -32767, read as -1 and negated
    // back to 1.
    const float v = std::clamp(flip ? -value : value, -1.0f, 1.0f);
    // The enum value is used directly as SDL's axis index, so PadAxis has to keep SDL's axis
    // order.
    SDL_JoystickSetVirtualAxis(it->second, static_cast<int>(axis), static_cast<Sint16>(v * 32767.0f));
}

void SetVirtualGamepadButton(int id, PadButton button, bool down) {
    auto it = VirtualPads().find(id);
    if (it == VirtualPads().end()) return;
    // The triggers have no SDL button, so a press becomes full axis travel, which Read turns back
    // into a button because it is above 0.5.
    if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger) {
        SetVirtualGamepadAxis(id,
                              button == PadButton::LeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger,
                              down ? 1.0f : 0.0f);
        return;
    }
    // The game's button order follows the controller's for the fifteen plain buttons.
    SDL_JoystickSetVirtualButton(it->second, static_cast<int>(button), down ? 1 : 0);
}

// Closes only the handle opened at attach. The backend's own handle goes in the next Poll, once
// SDL reports the controller as no longer attached.
void DetachVirtualGamepad(int id) {
    auto it = VirtualPads().find(id);
    if (it == VirtualPads().end()) return;
    SDL_JoystickClose(it->second);
    VirtualPads().erase(it);
    // SDL detaches by device index, so the current index is looked up again from the id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
}

}  // namespace rezo

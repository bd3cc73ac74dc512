/*
 * Runs the settings page: opens and closes it, switches sections, steps values and waits for new
 * bindings. Each change goes through PlayerConfig, whose result picks the status message, and
 * Refresh then rewrites the labels from the config. BeginCapture starts a wait that Update carries
 * on frame by frame, comparing held input with the frame before, until EndCapture clears it. The
 * closing frame and the list of pages are shared by all instances, so HoldsPauseKey needs no
 * particular page.
 */
#include "game/ui/settings_page.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/player/camera_follow.h"
#include "game/settings/player_config.h"
#include "game/ui/language_switch.h"
#include "game/ui/localized_text.h"

namespace rezo {

int64_t SettingsPage::closedFrame_ = -1;
std::vector<Ref<SettingsPage>> SettingsPage::pages_;

namespace {

const Color kSaid(0.8f, 0.9f, 1, 1);
const Color kProblem(1, 0.45f, 0.35f, 1);

}  // namespace

void SettingsPage::Open() {
    if (isOpen()) return;
    if (GameObject* p = page.get()) p->SetActive(true);
    Say("", false);
    // section_ outlives Close, so the page opens again on the section shown last; the call also
    // refreshes the labels.
    ShowSection(section_);
}

void SettingsPage::Close() {
    if (!isOpen()) return;
    if (capture_) EndCapture("");
    // EndCapture alone would leave the prompt up until a later Update, so closing hides it here at
    // once.
    if (GameObject* p = capturePanel.get()) p->SetActive(false);
    if (GameObject* p = page.get()) p->SetActive(false);
    closedFrame_ = Time::frameCount();
}

bool SettingsPage::isOpen() const {
    const GameObject* p = page.get();
    return p && p->activeSelf();
}

void SettingsPage::Awake() {
    // The list is static and outlives its pages, so references to destroyed ones are dropped
    // before this page joins.
    std::erase_if(pages_, [](const Ref<SettingsPage>& p) { return !p; });
    pages_.emplace_back(*this);
}

bool SettingsPage::HoldsPauseKey() {
    // The frame of closing still counts as held, so the press that closed the page does not also
    // work the pause menu, whichever of them runs first.
    if (closedFrame_ == Time::frameCount()) return true;
    for (const Ref<SettingsPage>& p : pages_) {
        if (p && p->isActiveAndEnabled() && p->isOpen()) return true;
    }
    return false;
}

void SettingsPage::ShowSection(size_t index) {
    if (index >= sections.size()) return;
    section_ = index;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (GameObject* s = sections[i].get()) s->SetActive(i == index);
    }
    // The open tab keeps its warm colour, as the focused one has.
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (Button* t = tabs[i].get()) {
            if (Text* label = t->GetComponentInChildren<Text>()) {
                label->color = i == index ? Color(1, 0.8f, 0.45f, 1) : Color::white;
            }
        }
    }
    Refresh();
}

void SettingsPage::Step(Setting setting, int direction) {
    PlayerConfig& config = PlayerConfig::Get();
    const PlayerSettings before = config.settings();
    const PlayerSettings after = SteppedSetting(before, setting, direction);
    // A step that changes nothing ends here, with no write, sound or message.
    if (after == before) return;
    // A failed write changes only the message at the end; the camera, language and sound steps
    // still run.
    const bool kept = config.Change(after);
    // The camera of a paused floor takes the new default view at once.
    if (setting == Setting::CameraView) {
        if (CameraFollow* rig = FindObjectOfType<CameraFollow>()) {
            rig->viewState = static_cast<int>(after.cameraView);
            // The view number is used as an index, so it must lie inside the rig's list and meet a
            // filled entry before its config starts. With two entries, view 2 fails the test 2 <
            // 2.
            if (static_cast<size_t>(rig->viewState) < rig->data.size() && rig->data[static_cast<size_t>(rig->viewState)]) {
                rig->StartConfig(*rig->data[static_cast<size_t>(rig->viewState)], rig->viewState);
            }
        }
    }
    // The menus under the page say their words in the new language at once.
    if (setting == Setting::Language) {
        LocalizedText::RefreshAll();
        for (LanguageSwitch* s : FindObjectsOfType<LanguageSwitch>()) s->Show();
    }
    // Heard at the new levels.
    if (AudioSource* s = source.get(); s && changeSound) s->PlayOneShot(changeSound);
    Say(kept ? "" : "THE SETTINGS FILE COULD NOT BE WRITTEN", !kept);
    Refresh();
}

void SettingsPage::ToggleAimAssist() {
    PlayerSettings s = PlayerConfig::Get().settings();
    s.aimAssist = !s.aimAssist;
    const bool kept = PlayerConfig::Get().Change(s);
    Say(kept ? "" : "THE SETTINGS FILE COULD NOT BE WRITTEN", !kept);
    Refresh();
}

void SettingsPage::ResetControls() {
    const bool kept = PlayerConfig::Get().ChangeBindings(ControlBindings::Default());
    Say(kept ? "CONTROLS BACK TO THEIR DEFAULTS" : "THE BINDINGS FILE COULD NOT BE WRITTEN", !kept);
    Refresh();
}

void SettingsPage::BeginCapture(size_t row, BindingDevice device) {
    if (row >= bindingRows.size()) return;
    const BindingSlot& slot = BindingSlots()[bindingRows[row].slot];
    // A slot without this device starts no wait, so its button does nothing.
    if (!slot.HasDevice(device)) return;
    capture_ = Capture{row, device, Time::frameCount()};
    Held(*capture_);
    const char* what = device == BindingDevice::Key     ? "PRESS THE NEW KEY"
                       : device == BindingDevice::Mouse ? "CLICK THE NEW MOUSE BUTTON"
                                                        : "PRESS THE NEW PAD BUTTON";
    if (Text* t = capturePrompt.get()) t->SetText(std::string(what) + " FOR " + slot.label + "\n(ESCAPE GIVES UP)");
    if (GameObject* p = capturePanel.get()) p->SetActive(true);
}

void SettingsPage::EndCapture(const std::string& message) {
    capture_.reset();
    // The prompt stays up for the rest of this frame so that the ending press reaches nothing
    // under it. A wait ended in frame 500 has its prompt hidden by the first Update from frame 501
    // on.
    hideCaptureAfter_ = Time::frameCount();
    if (!message.empty()) Say(message, true);
}

// Takes a full snapshot of all three devices, whichever one is awaited. Key index 0 stays false
// and is skipped in PressedInput too. With no pad connected, its buttons count as released.
void SettingsPage::Held(Capture& c) {
    const InputState& in = Input::state();
    c.keys.assign(static_cast<size_t>(Key::Count), false);
    for (size_t k = 1; k < c.keys.size(); ++k) c.keys[k] = in.GetKey(static_cast<Key>(k));
    c.mouse.assign(3, false);
    for (size_t m = 0; m < 3; ++m) c.mouse[m] = in.GetMouseButton(static_cast<MouseButton>(m));
    c.pad.assign(static_cast<size_t>(PadButton::Count), false);
    for (size_t p = 0; p < c.pad.size(); ++p) c.pad[p] = in.padConnected() && in.GetPadButton(static_cast<PadButton>(p));
}

// Returns the lowest-numbered input of the awaited device that is held now and was not in the
// snapshot. Two keys going down in the same frame therefore yield one binding, and presses on the
// other devices are ignored.
std::optional<BindingInput> SettingsPage::PressedInput(const Capture& before) {
    const InputState& in = Input::state();
    switch (before.device) {
        case BindingDevice::Key:
            for (size_t k = 1; k < before.keys.size(); ++k) {
                if (in.GetKey(static_cast<Key>(k)) && !before.keys[k]) return static_cast<Key>(k);
            }
            break;
        case BindingDevice::Mouse:
            for (size_t m = 0; m < before.mouse.size(); ++m) {
                if (in.GetMouseButton(static_cast<MouseButton>(m)) && !before.mouse[m]) return static_cast<MouseButton>(m);
            }
            break;
        case BindingDevice::Pad:
            for (size_t p = 0; p < before.pad.size(); ++p) {
                if (in.padConnected() && in.GetPadButton(static_cast<PadButton>(p)) && !before.pad[p]) {
                    return static_cast<PadButton>(p);
                }
            }
            break;
    }
    return std::nullopt;
}

void SettingsPage::Update() {
    // This comes before the capture check because the wait is already over when the prompt has to
    // go.
    if (hideCaptureAfter_ >= 0 && Time::frameCount() > hideCaptureAfter_) {
        hideCaptureAfter_ = -1;
        if (GameObject* p = capturePanel.get()) p->SetActive(false);
    }
    if (!capture_ || !isOpen()) return;
    // In the frame the wait began, the snapshot is only renewed, so the press that chose the row
    // counts as already held when comparing starts in the next frame.
    if (Time::frameCount() <= capture_->since) {
        Held(*capture_);
        return;
    }
    // Escape is tested before PressedInput, so it gives up a wait for any device and cannot be
    // bound here. One held since before the wait does not count.
    if (Input::GetKey(Key::Escape) && !capture_->keys[static_cast<size_t>(Key::Escape)]) {
        EndCapture("");
        return;
    }
    // Unscaled time lets the wait run out even while the game's own time is stopped.
    capture_->waited += Time::unscaledDeltaTime();
    const std::optional<BindingInput> pressed = PressedInput(*capture_);
    // The snapshot moves on each frame, after the comparison. A key held from the start can thus
    // be let go and pressed again to count as new; taking the snapshot first would hide every
    // press.
    Held(*capture_);
    if (!pressed) {
        // The time limit is looked at only in a frame without a press, so a press in the last
        // frame still wins.
        if (capture_->waited >= captureSeconds) EndCapture("NOTHING PRESSED: THE BINDING IS AS IT WAS");
        return;
    }
    const BindingSlot& slot = BindingSlots()[bindingRows[capture_->row].slot];
    // Rebind works on a copy, so a refused input leaves the stored bindings untouched.
    ControlBindings bindings = PlayerConfig::Get().bindings();
    const RebindResult result = Rebind(bindings, slot, *pressed);
    if (!result.taken) {
        const std::string message = InputName(*pressed) + " IS ALREADY " + result.clashWith + ": NOT TAKEN";
        Log::Info("Settings: " + message);
        EndCapture(message);
        Refresh();
        return;
    }
    const bool kept = PlayerConfig::Get().ChangeBindings(bindings);
    // The empty message leaves the status line to Say below, since EndCapture shows any text it is
    // given in the problem colour.
    EndCapture("");
    Say(kept ? slot.label + " IS NOW " + InputName(*pressed) : "THE BINDINGS FILE COULD NOT BE WRITTEN", !kept);
    Refresh();
}

void SettingsPage::Say(const std::string& message, bool problem) {
    if (Text* t = status.get()) {
        t->SetText(message);
        t->color = problem ? kProblem : kSaid;
    }
}

void SettingsPage::Refresh() {
    const PlayerConfig& config = PlayerConfig::Get();
    for (const ValueRow& row : valueRows) {
        if (Text* t = row.value.get()) t->SetText(SettingValueText(config.settings(), row.setting));
    }
    // A long list of names gets smaller letters, to stay inside its button.
    auto show = [](Text* t, const std::string& text) {
        if (!t) return;
        t->SetText(text);
        // Sizes are in bytes: up to 14 gives 22, 15 to 20 gives 20, and 21 or more gives 17.
        t->fontSize = text.size() > 20 ? 17.0f : text.size() > 14 ? 20.0f : 22.0f;
    };
    for (const BindingRow& row : bindingRows) {
        const BindingSlot& slot = BindingSlots()[row.slot];
        show(row.key.get(), BoundText(config.bindings(), slot, BindingDevice::Key));
        show(row.mouse.get(), BoundText(config.bindings(), slot, BindingDevice::Mouse));
        // A slot without a pad button shows the stick that serves it instead.
        show(row.pad.get(), slot.HasDevice(BindingDevice::Pad) ? BoundText(config.bindings(), slot, BindingDevice::Pad)
                                                               : (slot.stick == "move" ? "Left stick" : "Right stick"));
    }
    if (Text* t = aimAssistLabel.get()) t->SetText(std::string("PAD AIM ASSIST: ") + (config.settings().aimAssist ? "ON" : "OFF"));
}

}  // namespace rezo

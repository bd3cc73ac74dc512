#pragma once
// SettingsPage: the SETTINGS page over the main menu or the pause menu. Tabs on the left pick a
// section (sound, comfort, display, language, controls); each row's arrows step its value, and
// the change is applied and kept at once. In the controls section a binding's button waits for
// the new key, mouse button or pad button (Escape, or a few seconds without one, gives up); a
// press that something else answers to is refused and named. BACK, Escape or the pad's B
// leave. Mouse, touch, keys and pad work it like the other menus (MenuFocus).

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/settings/binding_slots.h"
#include "game/settings/setting_choices.h"

#include <optional>
#include <vector>

namespace rezo {

class SettingsPage : public Behaviour {
public:
    struct ValueRow {
        Setting setting;
        Ref<Text> value;
    };
    struct BindingRow {
        size_t slot;  // into BindingSlots()
        Ref<Text> key, mouse, pad;
    };

    // --- set by the template ---
    Ref<GameObject> page;                    // shown while open
    std::vector<Ref<GameObject>> sections;   // one per tab
    std::vector<Ref<Button>> tabs;
    std::vector<ValueRow> valueRows;
    std::vector<BindingRow> bindingRows;
    Ref<Text> aimAssistLabel;
    Ref<Text> status;                        // a refused binding, a file that failed
    Ref<GameObject> capturePanel;            // over the page while waiting for a press
    Ref<Text> capturePrompt;
    Ref<AudioSource> source;
    AudioClipRef changeSound;
    float captureSeconds = 6;

    void Open();
    void Close();
    bool isOpen() const;
    void ShowSection(size_t index);
    size_t section() const { return section_; }
    void Step(Setting setting, int direction);
    // Waits for the new press of a binding row's device.
    void BeginCapture(size_t row, BindingDevice device);
    bool capturing() const { return capture_.has_value(); }
    void ToggleAimAssist();
    void ResetControls();
    // Whether the pause key belongs to the page this frame (open, or closed by it).
    static bool HoldsPauseKey();

protected:
    void Awake() override;
    void Update() override;

private:
    struct Capture {
        size_t row;
        BindingDevice device;
        int64_t since;  // the frame it began: its own press is not the new one
        float waited = 0;
        // What was held in the last frame: a press is what is held now and was not then (read
        // from the held state, which a menu's use of a press leaves as it is).
        std::vector<bool> keys, mouse, pad;
    };
    static void Held(Capture& c);
    void Refresh();
    void EndCapture(const std::string& message);
    void Say(const std::string& message, bool problem);
    static std::optional<BindingInput> PressedInput(const Capture& before);

    size_t section_ = 0;
    std::optional<Capture> capture_;
    // The frame the waiting prompt goes away: the press that ended it works nothing under it.
    int64_t hideCaptureAfter_ = -1;
    static int64_t closedFrame_;
    static std::vector<Ref<SettingsPage>> pages_;
};

}  // namespace rezo

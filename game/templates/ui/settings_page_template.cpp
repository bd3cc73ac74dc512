/*
 * Builds the settings page as a tree of UI objects and hands one SettingsPage behaviour what it
 * works on. SpawnSettingsPage makes the behaviour before the rows, because the helpers bind clicks
 * to it and append to its lists as they go. Clicks carry a setting or an index, so the order in
 * which tabs, sections and binding rows are appended ties a press to its target. A second canvas,
 * one step higher, holds the prompt for a new binding. The prompt and the page are both left
 * switched off.
 */
#include "game/templates/ui/settings_page_template.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"

#include "game/templates/ui/menu_widgets.h"
#include "game/ui/localized_text.h"
#include "game/ui/menu_focus.h"
#include "game/ui/settings_page.h"

#include <array>
#include <cctype>
#include <functional>

namespace rezo {
namespace {

const Color kAccent(0.45f, 0.85f, 1, 1);
const Color kLabel(0.85f, 0.9f, 1, 1);

// A caption lets the pointer through to what lies under it, and stays on one line even where the
// text is wider than its box.
Text& Label(const std::string& name, RectTransform& parent, Vec2 position, Vec2 size, const std::string& text,
            float fontSize, TextAlignment alignment = TextAlignment::Left) {
    Text& t = UiBuilder::CreateText(name, parent, {0.5f, 0.5f}, position, size, text, fontSize, alignment);
    t.raycastTarget = false;
    t.wrap = false;
    return t;
}

// A button that calls `action` on the page while it exists.
Button& PageButton(SettingsPage& page, const std::string& name, RectTransform& parent, Vec2 position, Vec2 size,
                   const std::string& label, std::function<void(SettingsPage&)> action) {
    Button& b = MenuButton(name, parent, {0.5f, 0.5f}, position, size, label);
    // The click keeps a Ref and looks it up at each press, so a press after the page is destroyed
    // does nothing instead of reaching a dead object.
    Ref<SettingsPage> self(page);
    b.onClick.Add(&page, [self, action] {
        if (SettingsPage* p = self.get()) action(*p);
    });
    return b;
}

// Sections share one place and size, 170 right of the centre to clear the column of tabs. They lie
// on top of each other and are left active here, so the page must show one at a time.
RectTransform& Section(const std::string& name, RectTransform& panel) {
    RectTransform& s = UiBuilder::CreateElement(name, panel, {0.5f, 0.5f}, {170, -10}, {1180, 800});
    return s;
}

// A row of a setting: its label, the value between two arrows.
void ValueRow(SettingsPage& page, RectTransform& section, Setting setting, float y) {
    // The names come from the first label, not the Spanish one, so they do not depend on the
    // language. Rewording that label renames the row's objects.
    const std::string name = SettingsRowName(SettingLabel(setting));
    Localize(Label(name + "Label", section, {-330, y}, {480, 70}, SettingLabel(setting), 38), SettingLabel(setting),
             SettingLabelSpanish(setting));
    PageButton(page, name + "Down", section, {60, y}, {96, 80}, "<",
               [setting](SettingsPage& p) { p.Step(setting, -1); });
    // Starts empty; the pair stored in valueRows below is how the page finds this text from its
    // setting.
    Text& value = Label(name + "Value", section, {260, y}, {290, 70}, "", 38, TextAlignment::Center);
    value.color = kAccent;
    PageButton(page, name + "Up", section, {460, y}, {96, 80}, ">", [setting](SettingsPage& p) { p.Step(setting, 1); });
    page.valueRows.push_back({setting, &value});
}

// One row per binding slot under a row of headings, then two wide buttons below the last. Rows go
// down from 340 in steps of 62, so slot 0 stands at 278 and slot 1 at 216.
void BindingsGrid(SettingsPage& page, RectTransform& section) {
    const float kTop = 340, kStep = 62;
    Text& action = Label("ActionHeading", section, {-400, kTop}, {340, 50}, "ACTION", 30);
    action.color = kAccent;
    // The order must match the devices array below: a device's button takes its x from the column
    // with the same index.
    const std::array<std::pair<const char*, float>, 3> columns{{{"KEY", -60}, {"MOUSE", 200}, {"PAD", 460}}};
    for (const auto& [heading, x] : columns) {
        Text& h = Label(std::string(heading) + "Heading", section, {x, kTop}, {250, 50}, heading, 30,
                        TextAlignment::Center);
        h.color = kAccent;
    }
    const auto& slots = BindingSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const BindingSlot& slot = slots[i];
        const float y = kTop - kStep * static_cast<float>(i + 1);
        const std::string name = SettingsRowName(slot.label);
        Label(name + "Label", section, {-400, y}, {340, 56}, slot.label, 30);
        SettingsPage::BindingRow row{i, {}, {}, {}};
        // Read before the row is appended, so it is the place the row is about to take. The three
        // buttons capture it, and it would point at the wrong row if anything were pushed in
        // between.
        const size_t index = page.bindingRows.size();
        const std::array<std::pair<BindingDevice, const char*>, 3> devices{
            {{BindingDevice::Key, "Key"}, {BindingDevice::Mouse, "Mouse"}, {BindingDevice::Pad, "Pad"}}};
        for (size_t d = 0; d < devices.size(); ++d) {
            const auto [device, suffix] = devices[d];
            Button& b = PageButton(page, name + suffix, section, {columns[d].second, y}, {250, 54}, "",
                                   [index, device](SettingsPage& p) { p.BeginCapture(index, device); });
            Text* label = b.GetComponentInChildren<Text>();
            // A slot that cannot use a device gets a button that does not respond. For the pad it
            // stays in view, while for key and mouse it is hidden. Its label goes into the row
            // either way, so the page can write to it without checking the device.
            if (!slot.HasDevice(device)) {
                b.interactable = false;
                // Said plainly rather than greyed to nothing: the sticks are the pad's own.
                if (device != BindingDevice::Pad) b.gameObject().SetActive(false);
            }
            (device == BindingDevice::Key ? row.key : device == BindingDevice::Mouse ? row.mouse : row.pad) = label;
        }
        page.bindingRows.push_back(row);
    }
    // One more step than the rows need, and 20 beyond. Ten slots would give 340 - 62 * 11 - 20 =
    // -362, so the 70-high buttons end at -397, just inside the section's lower edge at -400. An
    // eleventh slot would push them past it.
    const float bottom = kTop - kStep * static_cast<float>(slots.size() + 1) - 20;
    Button& assist = PageButton(page, "AimAssistButton", section, {-230, bottom}, {460, 70}, "",
                                [](SettingsPage& p) { p.ToggleAimAssist(); });
    page.aimAssistLabel = assist.GetComponentInChildren<Text>();
    PageButton(page, "ResetControlsButton", section, {290, bottom}, {460, 70}, "RESET CONTROLS",
               [](SettingsPage& p) { p.ResetControls(); });
}

}  // namespace

// Drops what is not a letter or digit, raises the letter after each gap and lowers the rest: "FPS
// cap" becomes "FpsCap". Labels that differ only in case inside a word or in the kind of separator
// give the same name, and one with no letters or digits gives an empty name.
std::string SettingsRowName(const std::string& label) {
    std::string name;
    bool upper = true;
    for (char c : label) {
        // The cast matters for bytes above 127: where char is signed they are negative, and
        // passing them to the cctype functions is undefined behaviour.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                      : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        upper = false;
    }
    return name;
}

SettingsPage& SpawnSettingsPage(Scene& scene) {
    // Over the menus (the pause menu's canvas is 50), under the loading screen (100).
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "SettingsCanvas", 55);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    // The behaviour lives on an object of its own, outside the panel, so hiding the panel does not
    // switch off the page that has to open it again.
    GameObject& holder = scene.CreateGameObject("SettingsPage");
    auto& source = holder.AddComponent<AudioSource>();
    source.playOnAwake = false;
    // Its click is heard at the new levels: the interface's group, under the master.
    source.outputAudioMixerGroup = GroupAudioMixer::Game()->FindGroup("Interface");
    auto& page = holder.AddComponent<SettingsPage>();
    page.source = &source;
    page.changeSound = SoundLibrary::Get("ui_click");

    RectTransform& shown = UiBuilder::CreateElement("SettingsPanel", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    shown.Stretch();
    // The dim takes the clicks that miss the page, so nothing under it is worked.
    Image& dim = UiBuilder::CreateImage("SettingsDim", shown, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Color(0.01f, 0.02f, 0.04f, 0.85f));
    dim.GetComponent<RectTransform>()->Stretch();
    Image& panelImage = MenuPanel("SettingsWindow", shown, {0.5f, 0.5f}, {0, 0}, {1640, 980});
    RectTransform& panel = *panelImage.GetComponent<RectTransform>();
    Text& title = Label("SettingsTitle", panel, {0, 430}, {800, 90}, "<b>SETTINGS</b>", 64, TextAlignment::Center);
    title.color = kAccent;
    Localize(title, "<b>SETTINGS</b>", "<b>AJUSTES</b>");

    // The position of a tab here is the number its click passes to ShowSection, so both name
    // arrays and the list of sections filled further down must keep the same order.
    const std::array<const char*, 5> tabNames{"SOUND", "COMFORT", "DISPLAY", "LANGUAGE", "CONTROLS"};
    const std::array<const char*, 5> spanishTabs{"SONIDO", "COMODIDAD", "PANTALLA", "IDIOMA", "CONTROLES"};
    Button* firstTab = nullptr;
    for (size_t i = 0; i < tabNames.size(); ++i) {
        Button& tab = PageButton(page, SettingsRowName(tabNames[i]) + "Tab", panel,
                                 {-640, 300 - 110 * static_cast<float>(i)}, {300, 90}, tabNames[i],
                                 [i](SettingsPage& p) { p.ShowSection(i); });
        Localize(*tab.GetComponentInChildren<Text>(), tabNames[i], spanishTabs[i]);
        if (!firstTab) firstTab = &tab;
        page.tabs.emplace_back(tab);
    }
    Button& back = PageButton(page, "SettingsBackButton", panel, {-640, -390}, {300, 90}, "BACK",
                              [](SettingsPage& p) { p.Close(); });
    Localize(*back.GetComponentInChildren<Text>(), "BACK", "VOLVER");

    RectTransform& sound = Section("SoundSection", panel);
    ValueRow(page, sound, Setting::MasterVolume, 300);
    ValueRow(page, sound, Setting::MusicVolume, 190);
    ValueRow(page, sound, Setting::EffectsVolume, 80);
    RectTransform& comfort = Section("ComfortSection", panel);
    ValueRow(page, comfort, Setting::ScreenShake, 300);
    ValueRow(page, comfort, Setting::HitFlash, 190);
    ValueRow(page, comfort, Setting::Vignette, 80);
    ValueRow(page, comfort, Setting::CameraView, -30);
    RectTransform& display = Section("DisplaySection", panel);
    ValueRow(page, display, Setting::DisplayMode, 300);
    ValueRow(page, display, Setting::WindowSize, 190);
    ValueRow(page, display, Setting::FrameRateCap, 80);
    ValueRow(page, display, Setting::Vsync, -30);
    ValueRow(page, display, Setting::RenderScale, -140);
    RectTransform& language = Section("LanguageSection", panel);
    ValueRow(page, language, Setting::Language, 300);
    Label("LanguageNote", language, {0, 190}, {1100, 60}, "The dialogue and the texts that exist in both languages.",
          30, TextAlignment::Center)
        .color = kLabel;
    RectTransform& controls = Section("ControlsSection", panel);
    BindingsGrid(page, controls);
    // Same order as the tabs: SOUND is 0 and CONTROLS is 4. Swapping two entries would make a tab
    // open another one's section.
    for (RectTransform* s : {&sound, &comfort, &display, &language, &controls}) page.sections.emplace_back(&s->gameObject());

    Text& status = Label("SettingsStatus", panel, {170, -440}, {1180, 50}, "", 30, TextAlignment::Center);
    page.status = &status;

    // Placed on the panel, so showing and hiding the page enables and disables it. That is when
    // MenuFocus takes the focus, here for the first tab, and later gives it back to the menu
    // below. Cancel works by clicking BACK.
    auto& focus = shown.gameObject().AddComponent<MenuFocus>();
    focus.first = firstTab;
    focus.cancel = &back;
    page.page = &shown.gameObject();

    // The prompt while a binding waits for its press: one button over everything, so neither a
    // click nor Enter nor the pad's A works the page under it.
    Canvas& captureCanvas = UiBuilder::CreateCanvas(scene, "SettingsCaptureCanvas", 56);
    RectTransform& captureRoot = *captureCanvas.GetComponent<RectTransform>();
    Button& capture = UiBuilder::CreateButton("CapturePanel", captureRoot, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, "",
                                              Color::white);
    capture.GetComponent<RectTransform>()->Stretch();
    const Color veil(0.02f, 0.03f, 0.06f, 0.85f);
    // The same colour in each state keeps the full-screen button from flashing when it is hovered,
    // pressed or selected.
    capture.normalColor = capture.highlightedColor = capture.pressedColor = capture.selectedColor = veil;
    Text& prompt = Label("CapturePrompt", *capture.GetComponent<RectTransform>(), {0, 0}, {1600, 200}, "", 54,
                         TextAlignment::Center);
    prompt.color = Color(1, 0.8f, 0.45f, 1);
    auto& captureFocus = capture.gameObject().AddComponent<MenuFocus>();
    captureFocus.first = &capture;
    // Escape is not treated as cancel here, and no cancel button is set, so this focus only keeps
    // the menus below from moving. Closing the prompt is left to the page.
    captureFocus.escapeCancels = false;
    // Must be off until a capture begins: while active it would count as the top menu, and
    // MenuFocus would ignore keys for the page under it.
    capture.gameObject().SetActive(false);
    page.capturePanel = &capture.gameObject();
    page.capturePrompt = &prompt;

    shown.gameObject().SetActive(false);
    return page;
}

}  // namespace rezo

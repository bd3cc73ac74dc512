/*
 * Builds a scene's dialogue interface as up to three separate canvases: the title banner at order
 * 35, the dialogue box at 40 and the pop-up at 45. Each builder makes its visuals first, then adds
 * the behaviours that drive them and hands these references to the parts, so a widget must exist
 * before the wiring that names it. The controlling behaviours of the box and the pop-up sit on the
 * canvas objects, which stay active, while the panels below them start hidden. What later code
 * needs comes back through the rig, which the builders fill field by field.
 */
#include "game/templates/ui/dialogue_rig.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"
#include "game/dialogue/anim_dialogue_controller.h"
#include "game/dialogue/animator_dialogue_controller.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/dialog_manager.h"
#include "game/dialogue/dialogue_box_anim.h"
#include "game/dialogue/prensent_title.h"
#include "game/templates/ui/portrait_template.h"
#include "game/templates/ui/tag_reader.h"
#include "game/ui/icons.h"
#include "game/ui/pop_up_info.h"

namespace rezo {
namespace {

// Opaque on purpose: where a see-through accent is wanted, as on the text panel's rim, the code
// takes the accent's red, green and blue and gives its own alpha.
const Color kPanel(0.05f, 0.07f, 0.12f, 1);
const Color kAccent(0.3f, 0.85f, 1.0f, 1);

// A picture that ignores the pointer. The panels carry a full-screen button behind their
// decoration, and an image that caught the pointer would keep a tap on it from reaching that
// button.
Image& Decor(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size, Color color,
             SpriteRef sprite) {
    Image& image = UiBuilder::CreateImage(name, parent, anchor, position, size, color, std::move(sprite));
    image.raycastTarget = false;
    return image;
}

// Starts empty and, like the decoration, lets the pointer through. The text is filled in later, by
// a reader, the manager or SetText.
Text& Label(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
            TextAlignment alignment) {
    Text& text = UiBuilder::CreateText(name, parent, anchor, position, size, "", fontSize, alignment);
    text.raycastTarget = false;
    return text;
}

// A hidden full-screen panel whose first child is a full-screen button of a plain tint, so that a
// tap or a click anywhere on it presses the button.
RectTransform& TapPanel(RectTransform& root, const std::string& name, const std::string& buttonName, Color tint,
                        Button*& button) {
    // The button is handed back through `button`, which is set before the return, so callers may
    // dereference it straight after the call. The panel is switched off before its children are
    // added; they are hidden with it and need no switching of their own.
    RectTransform& panelRect = UiBuilder::CreateElement(name, root, Vec2(0.5f), {0, 0}, {1920, 1080});
    panelRect.Stretch();
    panelRect.gameObject().SetActive(false);
    button = &UiBuilder::CreateButton(buttonName, panelRect, Vec2(0.5f), {0, 0}, {1920, 1080}, "", tint);
    button->GetComponent<RectTransform>()->Stretch();
    button->GetComponent<Image>()->sprite = nullptr;
    // State colours multiply the image's tint, so white leaves it as it is. Otherwise the whole
    // screen would change shade whenever the pointer rested on it or pressed.
    button->highlightedColor = Color::white;
    button->pressedColor = Color::white;
    return panelRect;
}

// The box: it starts hidden, its portraits off-screen and its text panel folded.
void BuildBox(Scene& scene, const DialogueRigDef& def, DialogueRig& rig) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "DialogueCanvas", 40);
    GameObject& system = canvas.gameObject();
    RectTransform& root = *canvas.GetComponent<RectTransform>();

    // Anywhere on the screen advances; it also dims the world a little behind the box.
    Button* advancePtr = nullptr;
    RectTransform& panelRect =
        TapPanel(root, "DialogPanel", "AdvanceButton", Color(0.01f, 0.02f, 0.05f, 0.35f), advancePtr);
    Button& advance = *advancePtr;
    GameObject& panel = panelRect.gameObject();
    // One source serves both the reader's sounds and the box's opening and closing clips, and it
    // lives on the panel that is hidden and shown.
    AudioSource& source = panel.AddComponent<AudioSource>();

    // On a 1920-unit canvas the edges are 960 from the centre, so -2439 lies 1479 units beyond the
    // left edge and 2126 lies 1166 beyond the right one. The box's animation receives both
    // transforms below.
    AnimDialogueController& left = BuildPortrait(panelRect, "CharLeft", PortraitLook::Guide, -2439, -110);
    AnimDialogueController& right = BuildPortrait(panelRect, "CharRight", PortraitLook::Fighter, 2126, -110);

    // The text panel: an accent rim around a dark inner plate.
    Image& textPanel = Decor("TextPanel", panelRect, {0.5f, 0}, {0, 190}, {1332, 312},
                             Color(kAccent.r, kAccent.g, kAccent.b, 0.6f), Sprites::RoundedRect({1332, 312}, 46));
    RectTransform& textRect = *textPanel.GetComponent<RectTransform>();
    Decor("Inner", textRect, Vec2(0.5f), {0, 0}, {1320, 300}, kPanel, Sprites::RoundedRect({1320, 300}, 40));
    Image& plate = Decor("NamePlate", textRect, {0, 1}, {190, 0}, {300, 64}, kAccent, Sprites::RoundedRect({300, 64}, 28));
    Text& name = Label("NpcName", *plate.GetComponent<RectTransform>(), Vec2(0.5f), {0, 0}, {280, 60}, 36,
                       TextAlignment::Center);
    name.bold = true;
    name.color = Color(0.03f, 0.05f, 0.1f, 1);
    Text& line = Label("DialogText", textRect, Vec2(0.5f), {0, -10}, {1200, 210}, 40, TextAlignment::TopLeft);
    Decor("NextHint", textRect, {1, 0}, {-50, 36}, {34, 34}, kAccent, Icons::Play());
    // Scale zero folds the name plate, the line and the hint too, as they are children of this
    // panel. The portraits and the answers hang from the outer panel and are not affected.
    textPanel.transform().SetLocalScale(Vec3(0));

    RectTransform& answersRect = UiBuilder::CreateElement("Answers", panelRect, Vec2(0.5f), {0, 40}, {540, 300});
    for (int i = 0; i < 3; ++i) {
        // The answers run from top to bottom at y 100, 0 and -100. At 84 units high they leave
        // gaps of 16.
        Button& answer = UiBuilder::CreateButton("Answer" + std::to_string(i), answersRect, Vec2(0.5f),
                                                 {0, 100.0f - 100.0f * static_cast<float>(i)}, {540, 84}, "",
                                                 Color::white);
        // A white image: the state colours are the colours seen, the focused answer orange as
        // in the menus.
        answer.normalColor = Color(0.12f, 0.32f, 0.55f, 0.97f);
        answer.highlightedColor = Color(0.2f, 0.45f, 0.75f, 0.97f);
        answer.pressedColor = Color(0.08f, 0.2f, 0.38f, 0.97f);
        answer.selectedColor = Color(0.98f, 0.62f, 0.18f, 1);
        answer.disabledColor = Color(0.1f, 0.25f, 0.43f, 0.6f);
        // Each answer starts hidden on its own, so that showing the panel does not bring up empty
        // choices.
        answer.gameObject().SetActive(false);
        rig.answers.emplace_back(answer);
    }

    // The curve's 2 units would hardly show on a 1080-unit canvas.
    CustomTags& reader = AddTagReader(panel, line, &advance, source, false, 6);
    auto& anim = panel.AddComponent<DialogueBoxAnim>();
    anim.source = source;
    anim.inClip = SoundLibrary::Get("dialog_in");
    anim.outClip = SoundLibrary::Get("dialog_out");
    anim.txtPanel = textPanel.transform();
    anim.charLeft = left.transform();
    anim.charRight = right.transform();

    // On the canvas object and not the panel: the panel is switched off between conversations, and
    // a behaviour on it would be switched off as well.
    DialogConfig& config = system.AddComponent<DialogConfig>();
    config.dialogPanel = panel;
    // Letters per second: about a reader's pace, so a line keeps just ahead of the eye.
    config.speedText = 30;
    auto& portraits = system.AddComponent<AnimatorDialogueController>();
    portraits.LCharacter = left;
    portraits.rCharacter = right;
    DIalogManager& manager = system.AddComponent<DIalogManager>();
    manager.gameplayPanel = def.gameplayCanvas;
    manager.npcName = name;
    manager.npcDialog = reader;
    // Must come after the loop above has filled the list; the order of the list is the order on
    // the screen, top answer first.
    manager.answers = rig.answers;
    manager.dialogButton = advance;

    rig.manager = manager;
    rig.config = config;
    rig.portraits = portraits;
    rig.dialogPanel = panel;
    rig.box = reader;
    rig.advance = advance;
}

// The pop-up window: it rests 520 units right of where it shows, inside its hidden panel.
void BuildPopUp(Scene& scene, const DialogueRigDef& def, DialogueRig& rig) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "PopUpCanvas", 45);
    GameObject& system = canvas.gameObject();
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    // Unlike the box's, this source is on the canvas object, so hiding the panel does not switch
    // it off.
    AudioSource& source = system.AddComponent<AudioSource>();

    Button* nextPtr = nullptr;
    RectTransform& panelRect = TapPanel(root, "PopUpPanel", "NextButton", Color(0, 0, 0, 0.7f), nextPtr);
    Button& next = *nextPtr;
    GameObject& panel = panelRect.gameObject();

    Image& window = Decor("PopUpWindow", panelRect, Vec2(0.5f), {520, 20}, {1180, 700}, kPanel,
                          Sprites::RoundedRect({1180, 700}, 44));
    RectTransform& windowRect = *window.GetComponent<RectTransform>();
    // The frame shares the picture's position and is 20 units wider and 30 higher, which leaves a
    // border of 10 at the sides and 15 above and below.
    Decor("PictureFrame", windowRect, Vec2(0.5f), {-260, 20}, {580, 450}, Color(1, 0.8f, 0.3f, 0.9f),
          Sprites::RoundedRect({580, 450}, 30));
    // No sprite and zero alpha: without a picture an image would show as a plain white block, so
    // it stays invisible until the pop-up gives it one.
    Image& picture = Decor("Picture", windowRect, Vec2(0.5f), {-260, 20}, {560, 420}, Color(1, 1, 1, 0), nullptr);
    Text& info = Label("InfoText", windowRect, Vec2(0.5f), {305, 20}, {480, 520}, 36, TextAlignment::Left);
    Text& hint = Label("NextHint", windowRect, {0.5f, 0}, {0, 44}, {1000, 44}, 26, TextAlignment::Center);
    hint.SetText("Tap, click, Enter or A");
    hint.color = Color(1, 1, 1, 0.6f);

    CustomTags& reader = AddTagReader(info.gameObject(), info, &next, source, false, 6);
    PopUpInfo& popUp = system.AddComponent<PopUpInfo>();
    popUp.source = source;
    popUp.inOut = SoundLibrary::Get("popup_swish");
    popUp.popUpPanel = panel;
    popUp.GamePlayPanel = def.gameplayPanel;
    popUp.popUpWindow = window.transform();
    popUp.imageDisplayInfo = picture;
    popUp.textInfo = reader;
    popUp.nextButton = next;
    rig.popUp = popUp;
    rig.popUpNext = next;
}

// With an empty title nothing is built, the subtitle is ignored and `rig.title` stays empty, so
// users of the rig must check it.
void BuildTitle(Scene& scene, const DialogueRigDef& def, DialogueRig& rig) {
    if (def.title.empty()) return;
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "TitleCanvas", 35);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& panelRect = UiBuilder::CreateElement("TitlePanel", root, Vec2(0.5f), {0, 0}, {1920, 1080});
    panelRect.Stretch();
    // This panel is not switched off like the other two; the banner is out of sight by its place
    // alone. Centred at -2200 and 1500 wide, it ends at -1450, well beyond the left edge at -960.
    Image& banner = Decor("Banner", panelRect, Vec2(0.5f), {-2200, 370}, {1500, 210}, kPanel,
                          Sprites::RoundedRect({1500, 210}, 60));
    RectTransform& bannerRect = *banner.GetComponent<RectTransform>();
    Decor("Stripe", bannerRect, {0.5f, 0}, {0, 18}, {1300, 8}, kAccent, Sprites::RoundedRect({1300, 8}, 4));
    Text& title = Label("Title", bannerRect, Vec2(0.5f), {0, 22}, {1400, 120}, 96, TextAlignment::Center);
    title.SetText("<b>" + def.title + "</b>");
    Text& subtitle = Label("Subtitle", bannerRect, Vec2(0.5f), {0, -62}, {1400, 60}, 40, TextAlignment::Center);
    subtitle.SetText(def.subtitle);
    subtitle.color = Color(kAccent.r, kAccent.g, kAccent.b, 1);
    GameObject& panel = panelRect.gameObject();
    Animator& animator = panel.AddComponent<Animator>(AnimatorController::Get("title_panel"));
    PrensentTitle& present = panel.AddComponent<PrensentTitle>();
    present.anim = animator;
    rig.title = present;
}

}  // namespace

// The builders share nothing but the rig and write different fields of it, so their order is free.
// What covers what is decided by the canvases' order numbers.
DialogueRig BuildDialogueRig(Scene& scene, const DialogueRigDef& def) {
    DialogueRig rig;
    BuildBox(scene, def, rig);
    BuildPopUp(scene, def, rig);
    BuildTitle(scene, def, rig);
    return rig;
}

}  // namespace rezo

/*
 * Builds a screen from UiBuilder widgets and brings it to life with small behaviours placed on one
 * shared logic object. Each behaviour is handed a Ref to the widget it drives and tests it in its
 * update, so a widget that is gone is simply skipped. The clocks are split on purpose: the dancing
 * word, the typed line, the dial, the banner and the button's pop run on unscaled time, while the
 * life bar's pulse runs on game time and so shows the pause. The pause itself lives only in the
 * time scale, which the pause button flips and the readout prints.
 */
#include "game/scenes/ui_demo_scene.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/control_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/icons.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace rezo {
namespace {

const Color kPanel{0.12f, 0.14f, 0.20f, 0.92f};
const Color kAccent{0.98f, 0.69f, 0.13f, 1};

// Makes the characters of one word bob up and down along a looping curve, re-laying the label
// each update so the offsets never pile up.
class DancingWord : public Behaviour {
public:
    Ref<Text> label;
    std::string word;
    // Half of the greatest lift, because the curve peaks at 2: with 14 a character rises by up to
    // 28.
    float curveScale = 14;

protected:
    // Steps the dance at most once every 0.025 s and drops the time left over. At 60 frames a
    // second the second frame reaches 0.033 s, so the word moves on every other frame, about 30
    // times a second.
    void Update() override {
        Text* text = label.get();
        if (!text) return;
        elapsed_ += Time::unscaledDeltaTime();
        if (elapsed_ < 0.025f) return;
        elapsed_ = 0;
        ++updates_;
        text->ForceMeshUpdate();
        TextInfo& info = text->textInfo();
        // The word is matched whole and exactly, and each place where it occurs in the label
        // dances.
        for (const WordInfo& w : info.wordInfo) {
            if (w.text != word) continue;
            // The last index belongs to the word, hence the inclusive end.
            for (int i = w.firstCharacterIndex; i <= w.lastCharacterIndex; ++i) {
                // The character's place in the whole text shifts it along the curve, so neighbours
                // bob slightly out of step. The second term moves everyone on by 1/50 an update:
                // after 50 updates the phase has grown by 1 and the motion repeats.
                const float phase = static_cast<float>(i) / static_cast<float>(info.characterCount) +
                                    static_cast<float>(updates_) / 50.0f;
                // Only the fraction of the phase goes into the curve, so 1.25 reads it at 0.25,
                // where it is 2 and the lift is 28.
                const float lift = curveScale * Curve(phase - std::floor(phase));
                // All corners of a character move by the same amount, which shifts the letter
                // without bending it.
                for (Vec2& corner : info.characterInfo[static_cast<size_t>(i)].corners) corner.y += lift;
            }
        }
    }

private:
    // Keys (0, 0), (0.25, 2), (0.5, 0), (0.75, 2), (1, 0), smoothly joined.
    static float Curve(float t) { return 1.0f - std::cos(t * 4.0f * 3.14159265f); }
    float elapsed_ = 0;
    // Counts the steps actually taken, not frames, so the speed of the dance follows the 0.025 s
    // step.
    int updates_ = 0;
};

// Types a line letter by letter, waits, and starts again.
class Typewriter : public Behaviour {
public:
    Ref<Text> label;
    // Sets the typing speed only. The wait at the end is counted in letters of the same speed, so
    // it stays two seconds whatever this is.
    float lettersPerSecond = 24;

protected:
    // Counts letters on past the end of the line to time the wait. With 24 letters a second and a
    // line of 40, the count runs to 88, about 3.7 s, and then drops to 0. The length is read on
    // every update, so a changed text is followed.
    void Update() override {
        Text* text = label.get();
        if (!text) return;
        shown_ += Time::unscaledDeltaTime() * lettersPerSecond;
        const int count = text->characterCount();
        if (shown_ > static_cast<float>(count) + lettersPerSecond * 2.0f) shown_ = 0;
        text->maxVisibleCharacters = static_cast<int>(shown_);
    }

private:
    // Kept as a float because one frame is worth less than a letter: at 60 frames a second it adds
    // 0.4, which a whole number would lose every time.
    float shown_ = 0;
};

// Turns the radial dial on real time, and plays the bars' pulse again whenever it ends.
class DialSpinner : public Behaviour {
public:
    Ref<Image> dial;

protected:
    // The fill comes straight from the clock, so nothing is stored between frames. One turn takes
    // 3 s: at 7.5 s the quotient is 2.5 and the dial is half full.
    void Update() override {
        if (Image* d = dial.get()) d->fillAmount = std::fmod(Time::unscaledTime() / 3.0f, 1.0f);
    }
};

// Fills the life bar past full and empties it again, on game time (so the pause stops it), for ever.
void PulseLife(Ref<Image> life) {
    // A bar that is gone ends the chain here, since each round is started by the one before it.
    Image* bar = life.get();
    if (!bar) return;
    // Makes one 2 s leg of the pulse. The closures hold the Ref and test it on each call, because
    // the tween may outlive the bar. SetEase and SetTarget return references, so shared_from_this
    // gets back the pointer that Append takes.
    auto fill = [life](float to) {
        return Tweens::To([life] { return life ? life->fillAmount : 0.0f; },
                          [life](float v) {
                              if (life) life->fillAmount = v;
                          },
                          to, 2.0f)
            ->SetEase(Ease::InOutSine)
            .SetTarget(life.get())
            .shared_from_this();
    };
    auto pulse = Tweens::Sequence();
    // The target of 1.2 lies past full on purpose: the bar looks full for a moment while the value
    // is still above 1.
    pulse->Append(fill(1.2f));
    pulse->Append(fill(0.1f));
    pulse->SetTarget(bar);
    // Starts a fresh sequence from 0.1, where this one ended, so the rounds join without a jump.
    // One round is two legs, 4 s.
    pulse->OnComplete([life] { PulseLife(life); });
}

// Clicks the pause button when the pause control comes from a pad or a script.
class PauseOnControl : public Behaviour {
public:
    Ref<Button> button;

protected:
    // Goes through the button's own click, so pad, script and pointer share the one handler that
    // changes both the time scale and the label.
    void Update() override {
        if (button && Input::ControlDown("pause")) button->Click();
    }
};

// Shows what the devices and the on-screen controls give the game this frame.
class Readout : public Behaviour {
public:
    Ref<Text> label;
    Ref<Joystick> move, aim;

protected:
    void Update() override {
        Text* text = label.get();
        // The sticks are needed as well as the label: without one of them the text is left as it
        // was.
        if (!text || !move || !aim) return;
        // The last press is remembered until another one comes. When several go down in the same
        // frame, the one later in this list wins.
        for (const char* c : {"dash", "melee", "pause", "minimap", "view", "submit", "cancel"}) {
            if (Input::ControlDown(c)) last_ = c;
        }
        const ControlSystem* controls = ControlSystem::Find();
        // Indexed by the value of lastDevice(), so the names must stay in that enum's order, and a
        // new device needs a name here.
        static const char* kDevices[] = {"none", "keyboard", "mouse", "pad", "touch"};
        const char* device = controls ? kDevices[static_cast<int>(controls->lastDevice())] : "none";
        char buffer[512];
        // The size limit cuts an overlong text short instead of writing past the buffer. The plus
        // flag prints a sign for both directions, so 0.5 reads +0.50.
        std::snprintf(buffer, sizeof buffer,
                      "<b>Input</b>\nmove  <color=#7FD4FF>%+.2f  %+.2f</color>\naim   <color=#FFB020>%+.2f  "
                      "%+.2f</color>\n"
                      "device  %s\npad  %s\nlast control  <b>%s</b>\ntime scale  %.0f",
                      move->Horizontal(), move->Vertical(), aim->Horizontal(), aim->Vertical(), device,
                      Input::padConnected() ? "<color=lime>connected</color>" : "<color=grey>none</color>",
                      last_.c_str(), Time::timeScale());
        text->text = buffer;
    }

private:
    std::string last_ = "-";
};

Text& Label(RectTransform& parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text, float fontSize,
            TextAlignment alignment = TextAlignment::TopLeft) {
    return UiBuilder::CreateText("Label", parent, anchor, pos, size, text, fontSize, alignment);
}

// Makes two images of one size, a dark back and the coloured fill centred on it, and returns the
// fill, whose fillAmount the caller sets. Neither takes raycasts, since bars are only for show.
Image& Bar(RectTransform& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
           Image::FillMethod method) {
    Image& back = UiBuilder::CreateImage(name + "Back", parent, Vec2(0, 1), pos, size, Color(0, 0, 0, 0.45f));
    back.raycastTarget = false;
    Image& fill = UiBuilder::CreateImage(name, back.rectTransform(), Vec2(0.5f), Vec2(0), size, color);
    fill.type = Image::Type::Filled;
    fill.fillMethod = method;
    fill.raycastTarget = false;
    return fill;
}

}  // namespace

void BuildUiDemoScene(Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    RectTransform& root = *canvas.gameObject().GetComponent<RectTransform>();
    GameObject& logic = scene.CreateGameObject("UIDemo");

    // Title banner, sliding in from the right like a level title.
    Image& banner = UiBuilder::CreateImage("Title", root, Vec2(0.5f, 1), Vec2(1300, -70), {900, 96}, kPanel,
                                           Sprites::RoundedRect({48, 48}, 18));
    Text& title = Label(banner.rectTransform(), Vec2(0.5f), Vec2(0), {880, 90}, "<b>REZO</b>  interface demo",
                        54, TextAlignment::Center);
    title.color = Color(1, 1, 1, 1);
    // The banner is created 1300 to the right; after 0.2 s it slides to local x 0 in 0.8 s, and
    // OutBack carries it a little past the goal before it settles.
    auto intro = Tweens::Sequence();
    intro->AppendInterval(0.2f);
    intro->Append(Tweens::MoveLocalX(banner.transform(), 0, 0.8f)->SetEase(Ease::OutBack).shared_from_this());
    intro->SetUnscaledTime();

    // Rich text with a dancing word.
    Image& textPanel = UiBuilder::CreateImage("TextPanel", root, Vec2(0, 1), Vec2(370, -320), {660, 380},
                                              kPanel, Sprites::RoundedRect({48, 48}, 18));
    Text& rich = Label(textPanel.rectTransform(), Vec2(0.5f), Vec2(0), {610, 340},
                       "<b>Bold</b>, <i>italic</i>, <u>underlined</u>, <color=#FFB020>amber</color>, "
                       "<color=lime>lime</color>, <size=54>big</size> and <size=70%>small</size>.\n"
                       "Unknown tags stay as written: <wave>hello</wave>.\n"
                       "And this word will <color=#FF6FA8><b>dance</b></color> for you!",
                       36);
    rich.lineSpacing = 1.1f;
    auto& dance = logic.AddComponent<DancingWord>();
    dance.label = Ref<Text>(&rich);
    // Must be spelled exactly as in the text above, or nothing dances.
    dance.word = "dance";

    Image& typePanel = UiBuilder::CreateImage("TypePanel", root, Vec2(0, 1), Vec2(370, -580), {660, 110},
                                              kPanel, Sprites::RoundedRect({48, 48}, 18));
    Text& typed = Label(typePanel.rectTransform(), Vec2(0.5f), Vec2(0), {610, 80},
                        "<color=#9FE870>></color> Letter by letter, <i>like a dialogue</i>...", 32,
                        TextAlignment::Left);
    auto& typer = logic.AddComponent<Typewriter>();
    typer.label = Ref<Text>(&typed);

    // Bars: life (over-full shows full, on game time), magazine, charge from the right, and a
    // radial dial on unscaled time (it keeps turning while paused).
    Image& barPanel = UiBuilder::CreateImage("BarPanel", root, Vec2(0.5f, 1), Vec2(0, -380), {460, 500},
                                             kPanel, Sprites::RoundedRect({48, 48}, 18));
    RectTransform& bars = barPanel.rectTransform();
    Label(bars, Vec2(0, 1), Vec2(220, -40), {400, 40}, "Life", 30);
    Image& life = Bar(bars, "Life", Vec2(230, -90), {400, 30}, Color(0.9f, 0.2f, 0.25f, 1),
                      Image::FillMethod::Horizontal);
    // The low end of the pulse, so the first round starts where the later ones do.
    life.fillAmount = 0.1f;
    PulseLife(Ref<Image>(&life));
    Label(bars, Vec2(0, 1), Vec2(220, -140), {400, 40}, "Magazine", 30);
    Image& mag = Bar(bars, "Magazine", Vec2(230, -190), {400, 30}, kAccent, Image::FillMethod::Horizontal);
    // A fixed share of the bar: 0.6 of a width of 400 shows 240.
    mag.fillAmount = 0.6f;
    Label(bars, Vec2(0, 1), Vec2(220, -240), {400, 40}, "Charge", 30);
    Image& charge = Bar(bars, "Charge", Vec2(230, -290), {400, 30}, Color(0.35f, 0.75f, 1, 1),
                        Image::FillMethod::Horizontal);
    charge.fillAmount = 0.85f;
    charge.fillOrigin = Image::Right;
    Image& dialBack = UiBuilder::CreateImage("DialBack", bars, Vec2(0.5f, 0), Vec2(0, 100), {150, 150},
                                             Color(0, 0, 0, 0.45f), Sprites::Circle(128));
    dialBack.raycastTarget = false;
    Image& dial = UiBuilder::CreateImage("Dial", dialBack.rectTransform(), Vec2(0.5f), Vec2(0), {150, 150},
                                         Color(0.6f, 0.4f, 1, 1), Sprites::Circle(128));
    dial.type = Image::Type::Filled;
    dial.fillMethod = Image::FillMethod::Radial360;
    dial.fillOrigin = 2;
    dial.raycastTarget = false;
    Image& dialIcon = UiBuilder::CreateImage("Heart", dialBack.rectTransform(), Vec2(0.5f), Vec2(0), {70, 70},
                                             Color::white, Icons::Heart());
    dialIcon.raycastTarget = false;
    auto& spinner = logic.AddComponent<DialSpinner>();
    spinner.dial = Ref<Image>(&dial);

    // Buttons: a counter, and a pause that stops game time while the interface keeps working.
    Image& buttonPanel = UiBuilder::CreateImage("ButtonPanel", root, Vec2(1, 1), Vec2(-370, -240), {660, 220},
                                                kPanel, Sprites::RoundedRect({48, 48}, 18));
    RectTransform& buttons = buttonPanel.rectTransform();
    Button& counter =
        UiBuilder::CreateButton("ClickMe", buttons, Vec2(0.5f, 1), Vec2(-150, -60), {270, 80}, "Click me");
    Text& clicks =
        Label(buttons, Vec2(0.5f, 1), Vec2(150, -60), {270, 80}, "Clicks: 0", 34, TextAlignment::Center);
    // The count is shared with the click handler, which keeps it alive after this function has
    // returned; a reference to a local would dangle.
    auto clickCount = std::make_shared<int>(0);
    Ref<Text> clicksRef(&clicks);
    Ref<Button> counterRef(&counter);
    counter.onClick.Add(&counter, [clickCount, clicksRef, counterRef] {
        ++*clickCount;
        if (clicksRef) clicksRef->text = "Clicks: <b>" + std::to_string(*clickCount) + "</b>";
        // A little pop, on unscaled time so it plays while paused.
        if (counterRef) {
            Transform& t = counterRef->transform();
            // The jump to 1.12 gives the tween something to shrink from; without it the scale
            // would go from 1 to 1 and nothing would show.
            t.SetLocalScale(Vec3(1.12f));
            Tweens::Scale(t, 1.0f, 0.25f)->SetUnscaledTime().SetEase(Ease::OutBack);
        }
    });
    Button& pause = UiBuilder::CreateButton("Pause", buttons, Vec2(0.5f, 0), Vec2(-150, 60), {270, 80},
                                            "Pause", Color(0.85f, 0.35f, 0.3f, 1));
    Ref<Text> pauseLabel(pause.gameObject().GetComponentInChildren<Text>());
    pause.onClick.Add(&pause, [pauseLabel] {
        // The state is read from the time scale, not from a flag of its own, so the two cannot
        // disagree. It is the state before the click, which is why a paused game gets the label
        // "Pause" again. Resuming sets the scale to 1, whatever it was before the pause.
        const bool paused = Time::timeScale() == 0;
        Time::SetTimeScale(paused ? 1.0f : 0.0f);
        if (pauseLabel) pauseLabel->text = paused ? "Pause" : "Resume";
    });
    logic.AddComponent<PauseOnControl>().button = Ref<Button>(&pause);
    Label(buttons, Vec2(0.5f, 0), Vec2(150, 60), {290, 90}, "<size=26>a pad's Start\npauses too</size>", 26,
          TextAlignment::Center);

    // Control buttons with icons, as on a phone: pressed by touch, lit by keys and pads.
    struct ControlDisc {
        const char* name;
        // The control's name as the input system knows it, the same kind of name Readout asks for.
        const char* control;
        SpriteRef icon;
        // Offset from the bottom right corner: {-470, 180} is 470 to the left of it and 180 above.
        Vec2 at;
        // A fixed caption, not read from the bindings, so it must be changed by hand along with
        // the default key.
        const char* hint;
    };
    const ControlDisc discs[] = {{"DashButton", "dash", Icons::Dash(), {-470, 180}, "Shift"},
                                 {"MeleeButton", "melee", Icons::Sword(), {-430, 350}, "Space"},
                                 {"MapButton", "minimap", Icons::Map(), {-300, 440}, "Tab"},
                                 {"ViewButton", "view", Icons::Camera(), {-630, 110}, "C"}};
    for (const ControlDisc& s : discs) {
        Image& disc = UiBuilder::CreateImage(s.name, root, Vec2(1, 0), s.at, {110, 110},
                                             Color(0.2f, 0.45f, 0.85f, 0.9f), Sprites::Circle(128));
        Button& b = disc.gameObject().AddComponent<Button>();
        // The button is added to a plain image here, so it has to be told which graphic is its
        // own.
        b.targetGraphic = Ref<Graphic>(&disc);
        b.control = s.control;
        Image& icon = UiBuilder::CreateImage("Icon", disc.rectTransform(), Vec2(0.5f), Vec2(0, 6), {62, 62},
                                             Color::white, s.icon);
        // Lets a press on the icon go to the disc under it, which carries the button.
        icon.raycastTarget = false;
        Label(disc.rectTransform(), Vec2(0.5f, 0), Vec2(0, 2), {110, 30}, s.hint, 20, TextAlignment::Bottom);
    }

    // The sticks: move fixed at the bottom left, aim floating over the bottom right.
    Joystick& move =
        UiBuilder::CreateJoystick("MoveStick", root, Vec2(0, 0), Vec2(230, 240), {440, 420}, 240, "move");
    Joystick& aim = UiBuilder::CreateJoystick("AimStick", root, Vec2(1, 0), Vec2(-230, 240), {440, 420}, 240,
                                              "aim", Joystick::Mode::Floating);
    move.deadZone = aim.deadZone = 0.08f;
    Label(*move.gameObject().GetComponent<RectTransform>(), Vec2(0.5f, 0), Vec2(0, 10), {440, 40},
          "move: WASD / arrows / left stick", 24, TextAlignment::Bottom);
    Label(*aim.gameObject().GetComponent<RectTransform>(), Vec2(0.5f, 0), Vec2(0, 10), {440, 40},
          "aim: hold the mouse / right stick", 24, TextAlignment::Bottom);

    // The readout of what the game reads.
    Image& readPanel = UiBuilder::CreateImage("ReadoutPanel", root, Vec2(1, 1), Vec2(-370, -475), {660, 230},
                                              kPanel, Sprites::RoundedRect({48, 48}, 18));
    // Starts empty; Readout writes the text on its first update, once it has the label and both
    // sticks.
    Text& readout = Label(readPanel.rectTransform(), Vec2(0.5f), Vec2(0), {620, 210}, "", 26);
    auto& r = logic.AddComponent<Readout>();
    r.label = Ref<Text>(&readout);
    r.move = Ref<Joystick>(&move);
    r.aim = Ref<Joystick>(&aim);
}

}  // namespace rezo

/*
 * Builds the whole in-game HUD under one canvas and returns refs to the pieces that other code
 * changes during play. Construction runs top to bottom through status panel, passives, boss bar,
 * toast, touch controls, pause panel and aim mark, filling the layout on the way. Pieces that
 * appear only at times are built complete and then switched off, so showing one means activating
 * its object. Pictures and most texts are closed to raycasts, which leaves touches to the
 * controls.
 */
#include "game/templates/hud_template.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"
#include "game/ui/stats_columns.h"
#include "game/player/aim_reticle.h"
#include "game/player/touch_controls.h"
#include "game/ui/icons.h"

#include <string>

namespace rezo {
namespace {

// Partly transparent, so the world stays visible behind the status panel, the passive panel and
// the toast.
const Color kPanel(0.05f, 0.07f, 0.11f, 0.72f);
const Color kTrack(0.12f, 0.14f, 0.20f, 0.9f);

// A bar: a rounded track with a horizontal fill over it.
Image& AddBar(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size, Color fill) {
    // The corner radius is half the height, which gives the track fully round ends.
    Image& track = UiBuilder::CreateImage(name, parent, anchor, position, size, kTrack,
                                          Sprites::RoundedRect(size, size.y / 2));
    RectTransform& trackRect = *track.GetComponent<RectTransform>();
    // The fill is 8 smaller both ways, leaving a rim of 4 all round: a 360 by 34 bar gets a 352 by
    // 26 fill with radius 13. The height must therefore be above 8, or nothing is left to fill.
    Image& bar = UiBuilder::CreateImage(name + "Fill", trackRect, {0.5f, 0.5f}, {0, 0}, size - Vec2(8, 8), fill,
                                        Sprites::RoundedRect(size - Vec2(8, 8), (size.y - 8) / 2));
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillOrigin = Image::Left;
    bar.raycastTarget = false;
    track.raycastTarget = false;
    // The caller gets the fill, the part that changes. The track is its parent, so hiding the fill
    // alone would leave an empty track on screen.
    return bar;
}

// The socket of a passive icon: a faint ring that shows the slot while it holds no passive.
void AddPassiveSocket(RectTransform& parent, Vec2 anchor, Vec2 position, float size, int index) {
    // Numbered from 1 like the icon it sits with: index 0 gives PassiveSocket1 for pasiva1.
    Image& socket = UiBuilder::CreateImage("PassiveSocket" + std::to_string(index + 1), parent, anchor, position,
                                           {size, size}, Color(1, 1, 1, 0.35f), Sprites::Ring(size, 5, Color::white));
    socket.raycastTarget = false;
}

}  // namespace

// Anchors run from {0, 0} at the bottom left of the parent to {1, 1} at the top right, and a
// position leads from the anchor to the middle of the element. An element anchored at the top or
// right therefore has a negative offset on that axis to stay inside.
HudLayout BuildHud(Scene& scene) {
    HudLayout hud;
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "HUD", 10);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    hud.root = &canvas.gameObject();

    // The red border of a hit: a glow along the screen's edges over the world, clear until a hit.
    Image& border = UiBuilder::CreateImage("RedBorder", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Color::white,
                                           Sprites::Vignette({480, 270}, 62, Color(0.9f, 0.05f, 0.05f, 0.85f)));
    // Stretched over its parent, so the glow keeps to the edges when the screen is not 1920 by
    // 1080. The sprite itself is drawn at a quarter of that size, 480 by 270.
    border.GetComponent<RectTransform>()->Stretch();
    // The red is in the sprite and the tint is white, so raising alpha alone brings the glow up in
    // its own colour.
    border.color = Color(1, 1, 1, 0);
    border.raycastTarget = false;
    hud.redBorder = &border;

    // Top left: life, magazine and charge.
    Image& panel = UiBuilder::CreateImage("StatusPanel", root, {0, 1}, {260, -90}, {480, 150}, kPanel,
                                          Sprites::RoundedRect({480, 150}, 24));
    panel.raycastTarget = false;
    // With its middle at {260, -90} and a size of 480 by 150, the panel spans 20 to 500 across and
    // 15 to 165 down from the corner. The children below are placed from the panel's own top left
    // corner.
    RectTransform& status = *panel.GetComponent<RectTransform>();
    Image& heart = UiBuilder::CreateImage("LifeIcon", status, {0, 1}, {44, -42}, {52, 52},
                                          Color(1, 0.3f, 0.35f, 1), Icons::Heart());
    heart.raycastTarget = false;
    hud.lifeFill = &AddBar("LifeBar", status, {0, 1}, {265, -42}, {360, 34}, Color(0.95f, 0.25f, 0.3f, 1));
    hud.magazineFill = &AddBar("MagazineBar", status, {0, 1}, {265, -90}, {360, 22}, Color(1.0f, 0.8f, 0.25f, 1));
    Image& weapon = UiBuilder::CreateImage("WeaponIcon", status, {0, 1}, {44, -100}, {56, 56},
                                           Color(0.85f, 0.9f, 1, 1), Sprites::Circle(56));
    weapon.raycastTarget = false;
    hud.weaponIcon = &weapon;
    // A holder around the charge bar, because AddBar returns only the fill: switching this one
    // object hides track and fill together.
    RectTransform& chargeHolder =
        UiBuilder::CreateElement("ChargeShoot", status, {0, 1}, {265, -126}, {360, 18});
    hud.chargeHolder = &chargeHolder.gameObject();
    hud.chargeFill = &AddBar("ChargeBar", chargeHolder, {0.5f, 0.5f}, {0, 0}, {360, 18}, Color::white);

    // Top right: the passive icons.
    Image& passivePanel = UiBuilder::CreateImage("PassivePanel", root, {1, 1}, {-180, -60}, {300, 90}, kPanel,
                                                 Sprites::RoundedRect({300, 90}, 24));
    passivePanel.raycastTarget = false;
    RectTransform& passives = *passivePanel.GetComponent<RectTransform>();
    for (int i = 0; i < 3; ++i) {
        // Gives x of -90, 0 and 90, so icons 64 wide stand 26 apart around the panel's middle.
        const Vec2 at(-90.0f + 90.0f * static_cast<float>(i), 0);
        AddPassiveSocket(passives, {0.5f, 0.5f}, at, 64, i);
        Image& icon = UiBuilder::CreateImage("pasiva" + std::to_string(i + 1), passives, {0.5f, 0.5f}, at, {64, 64},
                                             Color::white, Sprites::Circle(64));
        // Slots 0 to 2 are filled here and 3 to 5 in the pause panel below; together they cover
        // the array.
        hud.passiveIcons[static_cast<size_t>(i)] = &icon;
    }

    // Top centre: the boss bar, hidden until a boss shows it. Its third child is the name.
    RectTransform& boss = UiBuilder::CreateElement("BossBar", root, {0.5f, 1}, {0, -70}, {900, 70});
    // Track and fill are both direct children of the bar, unlike in AddBar, which nests the fill
    // in the track. Nesting here, or adding a child before the name, would move the name from
    // third place.
    Image& bossTrack = UiBuilder::CreateImage("BossBarBack", boss, {0.5f, 0}, {0, 18}, {900, 32}, kTrack,
                                              Sprites::RoundedRect({900, 32}, 16));
    bossTrack.raycastTarget = false;
    Image& bossFill = UiBuilder::CreateImage("LifeBoss", boss, {0.5f, 0}, {0, 18}, {892, 24},
                                             Color(0.75f, 0.2f, 0.95f, 1), Sprites::RoundedRect({892, 24}, 12));
    bossFill.type = Image::Type::Filled;
    bossFill.raycastTarget = false;
    UiBuilder::CreateText("BossName", boss, {0.5f, 1}, {0, -10}, {900, 40}, "", 34, TextAlignment::Center)
        .raycastTarget = false;
    boss.gameObject().SetActive(false);
    hud.bossBar = &boss.gameObject();

    // Top centre, under the boss bar: the toast naming what the player just took.
    Image& toast = UiBuilder::CreateImage("Toast", root, {0.5f, 1}, {0, -175}, {1000, 80}, kPanel,
                                          Sprites::RoundedRect({1000, 80}, 30));
    toast.raycastTarget = false;
    hud.toastText = &UiBuilder::CreateText("ToastText", *toast.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0},
                                           {960, 70}, "", 32, TextAlignment::Center);
    hud.toastText->raycastTarget = false;
    // The text is a child of the toast, so this hides both; setting the text alone shows nothing
    // until the toast is activated.
    toast.gameObject().SetActive(false);
    hud.toast = &toast.gameObject();

    // The on-screen controls: both sticks, dash, melee, change view.
    RectTransform& controls = UiBuilder::CreateElement("GameplayHUD", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    controls.Stretch();
    hud.gameplayHUD = &controls.gameObject();
    // Each stick's area is 660 by 540 set flush in a bottom corner: its middle at {330, 270} makes
    // it reach from 0 to 660 across and 0 to 540 up.
    hud.moveStick = &UiBuilder::CreateJoystick("MoveJoystick", controls, {0, 0}, {330, 270}, {660, 540}, 260,
                                                "move", Joystick::Mode::Floating);
    hud.aimStick = &UiBuilder::CreateJoystick("AimJoystick", controls, {1, 0}, {-330, 270}, {660, 540}, 260, "aim",
                                               Joystick::Mode::Floating);
    // Covers 565 to 715 in from the right edge, while the aim stick's area reaches 660 in, so the
    // two overlap. The melee button overlaps it in the same way; mind this when moving either or
    // changing the order they are created in.
    Button& dash = UiBuilder::CreateButton("DashButton", controls, {1, 0}, {-640, 120}, {150, 150}, "",
                                           Color(0.25f, 0.7f, 1.0f, 0.9f));
    dash.control = "dash";
    Image& dashIcon = UiBuilder::CreateImage("DashIcon", *dash.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0},
                                             {90, 90}, Color::white, Icons::Dash());
    // The icon lies on the button, so it must let the press through to it.
    dashIcon.raycastTarget = false;
    hud.dashButton = &dash;
    Button& melee = UiBuilder::CreateButton("MeleeButton", controls, {1, 0}, {-640, 310}, {130, 130}, "",
                                            Color(1.0f, 0.55f, 0.25f, 0.9f));
    melee.control = "melee";
    Image& meleeIcon = UiBuilder::CreateImage("MeleeIcon", *melee.GetComponent<RectTransform>(), {0.5f, 0.5f},
                                              {0, 0}, {80, 80}, Color::white, Icons::Sword());
    meleeIcon.raycastTarget = false;
    hud.meleeButton = &melee;
    Button& view = UiBuilder::CreateButton("ViewButton", controls, {1, 1}, {-80, -170}, {110, 110}, "",
                                           Color(0.3f, 0.35f, 0.5f, 0.9f));
    view.control = "view";
    RectTransform& viewRect = *view.GetComponent<RectTransform>();
    for (int i = 0; i < 3; ++i) {
        // One icon per camera view; the rig shows only the current one.
        Image& icon = UiBuilder::CreateImage("ViewIcon" + std::to_string(i), viewRect, {0.5f, 0.5f}, {0, 0},
                                             {70, 70}, Color::white, Icons::Camera());
        icon.raycastTarget = false;
        // The three icons share one picture and differ only in scale, 0.8, 1.0 and 1.2, which
        // makes them 56, 70 and 84 wide on a button of 110.
        icon.GetComponent<RectTransform>()->transform().SetLocalScale(Vec3(0.8f + 0.2f * static_cast<float>(i)));
        hud.viewIcons[static_cast<size_t>(i)] = &icon.gameObject();
    }
    hud.viewButton = &view;
    auto& touch = controls.gameObject().AddComponent<TouchControls>();
    // Lists the five controls one by one, so a control added to this panel is not known to the
    // component until it is added here too.
    touch.controls = {hud.moveStick->gameObject(), hud.aimStick->gameObject(), dash.gameObject(), melee.gameObject(),
                      view.gameObject()};

    // The pause screen's panel: the gun's description, the stats, the passives and their texts.
    Image& pause = UiBuilder::CreateImage("PausePanel", root, {0.5f, 0.5f}, {0, 0}, {900, 620},
                                          Color(0.04f, 0.05f, 0.09f, 1), Sprites::RoundedRect({900, 620}, 36));
    RectTransform& pauseRect = *pause.GetComponent<RectTransform>();
    UiBuilder::CreateText("PauseTitle", pauseRect, {0.5f, 1}, {0, -50}, {800, 60}, "<b>STATS</b>", 48,
                          TextAlignment::Center);
    hud.weaponDescription = &UiBuilder::CreateText("WeaponDescription", pauseRect, {0.5f, 1}, {0, -130}, {800, 80},
                                                   "", 30, TextAlignment::Center);
    hud.stats = &UiBuilder::CreateText("Stats", pauseRect, {0, 1}, {260, -330}, {420, 280}, "", 32);
    // Shown as a table: the names in one column, the values lined up on the right of another.
    hud.stats->color.a = 0;
    // The Stats text stays the one that gets written, and is hidden by alpha rather than switched
    // off: this component and both columns hang on its object and would go dark with it.
    auto& table = hud.stats->gameObject().AddComponent<StatsColumns>();
    table.source = hud.stats;
    RectTransform& statsRect = *hud.stats->GetComponent<RectTransform>();
    // Both columns fill the same 420 by 280 box as the source and share its size of 32, so a name
    // and its value stay on one line. Change box or text size in both together.
    table.names = &UiBuilder::CreateText("StatNames", statsRect, {0.5f, 0.5f}, {0, 0}, {420, 280}, "", 32,
                                         TextAlignment::TopLeft);
    table.values = &UiBuilder::CreateText("StatValues", statsRect, {0.5f, 0.5f}, {0, 0}, {420, 280}, "", 32,
                                          TextAlignment::TopRight);
    table.names->color = Color(0.65f, 0.78f, 0.95f, 1);
    table.names->raycastTarget = false;
    table.values->raycastTarget = false;
    for (int i = 3; i < 6; ++i) {
        // i - 3 restarts the row at zero, giving x of -300, -200 and -100 from the right edge,
        // while i itself keeps the names and array slots running on as pasiva4 to pasiva6.
        const Vec2 at(-300.0f + 100.0f * static_cast<float>(i - 3), -260);
        AddPassiveSocket(pauseRect, {1, 1}, at, 72, i);
        Image& icon = UiBuilder::CreateImage("pasiva" + std::to_string(i + 1), pauseRect, {1, 1}, at, {72, 72},
                                             Color::white, Sprites::Circle(72));
        hud.passiveIcons[static_cast<size_t>(i)] = &icon;
    }
    // Spans 510 to 890 across the 900 wide panel, clear of the stats, which end at 470.
    hud.passiveDescription = &UiBuilder::CreateText("PassiveDescription", pauseRect, {1, 1}, {-200, -420},
                                                    {380, 160}, "", 28, TextAlignment::Top);
    // Passive icons 4 to 6 sit inside this panel, so they are seen only while it is open.
    pause.gameObject().SetActive(false);
    hud.pausePanel = &pause.gameObject();

    // The mouse's aim mark, over everything of play; shown by its behaviour while the mouse aims.
    RectTransform& reticle = UiBuilder::CreateElement("AimReticle", root, {0, 0}, {0, 0}, {64, 64});
    Image& mark = UiBuilder::CreateImage("ReticleMark", reticle, {0.5f, 0.5f}, {0, 0}, {64, 64},
                                         Color(1, 1, 1, 0.9f), Sprites::Ring(56, 5, Color::white));
    mark.raycastTarget = false;
    // A child of the ring, so the mark's one switch covers both.
    Image& dot = UiBuilder::CreateImage("ReticleDot", *mark.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0},
                                        {10, 10}, Color(1, 0.35f, 0.3f, 1), Sprites::Circle(10));
    dot.raycastTarget = false;
    mark.gameObject().SetActive(false);
    // The behaviour sits on the outer element, which stays active, and switches the mark inside
    // it. Put on the mark itself, it would be switched off along with it and could not bring it
    // back.
    reticle.gameObject().AddComponent<AimReticle>().shape = mark.gameObject();
    return hud;
}

}  // namespace rezo

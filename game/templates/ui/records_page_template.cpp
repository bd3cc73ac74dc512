/*
 * Builds the records window: two tables of runs on the left, the chosen run's text and two bar
 * plots on the right. The page behaviour receives lists of empty rows, bars and labels, in index
 * order, to fill in later; a click on a row passes its table and index to the page's Choose.
 * Nothing is read from the records here, and the finished page is left hidden.
 */
#include "game/templates/ui/records_page_template.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "game/templates/ui/menu_widgets.h"
#include "game/ui/menu_focus.h"
#include "game/ui/records_page.h"

#include <string>

namespace rezo {
namespace {

const Color kTitle(0.98f, 0.7f, 0.3f, 1);
// The caption of the damage plot names these two colours in words, orange and red, so a change
// here needs a change there.
const Color kDealt(0.98f, 0.62f, 0.2f, 1);
const Color kTaken(0.95f, 0.32f, 0.38f, 1);
const Color kLife(0.4f, 0.9f, 0.6f, 1);
const Color kFaint(0.7f, 0.75f, 0.85f, 1);

// Positions count from the top centre of the parent, so y is negative and grows more so further
// down.
Text& Label(const std::string& name, RectTransform& parent, Vec2 position, Vec2 size, const std::string& text,
            float fontSize, Color color = Color::white, TextAlignment alignment = TextAlignment::Center) {
    Text& t = UiBuilder::CreateText(name, parent, {0.5f, 1}, position, size, text, fontSize, alignment);
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// A bar standing on `bottom` (from the window's top), grown by setting its height.
Image& Bar(const std::string& name, RectTransform& parent, float x, float bottom, float width, Color color) {
    Image& bar = UiBuilder::CreateImage(name, parent, {0.5f, 1}, {x, bottom}, {width, 0}, color);
    bar.raycastTarget = false;
    // The second placing moves the pivot to the bar's foot. With the pivot in the middle, a
    // growing bar would also reach down through its axis.
    bar.GetComponent<RectTransform>()->Place({0.5f, 1}, {x, bottom}, {width, 0}, {0.5f, 0});
    return bar;
}

}  // namespace

RecordsPage& BuildRecordsPage(Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "RecordsCanvas", 30);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& page = UiBuilder::CreateElement("RecordsPanel", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    page.Stretch();
    Image& dim = UiBuilder::CreateImage("Dim", page, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Color(0, 0, 0, 0.6f));
    dim.GetComponent<RectTransform>()->Stretch();
    Image& window = MenuPanel("RecordsWindow", page, {0.5f, 0.5f}, {0, 0}, {1820, 1000});
    RectTransform& w = *window.GetComponent<RectTransform>();
    auto& records = page.gameObject().AddComponent<RecordsPage>();

    Label("RecordsTitle", w, {0, -55}, {1700, 80}, "<b>RECORDS</b>", 60, kTitle);
    records.status = Label("RecordsStatus", w, {0, -110}, {1700, 40}, "", 26, kFaint);

    // The two tables on the left, each row a button that shows its run.
    constexpr float kLeft = -445, kRight = 445, kRowStep = 64;
    Ref<RecordsPage> self(records);
    // This lambda may capture by reference because it runs only inside this function. The click
    // handlers inside it live on, so they copy the table and row numbers and hold a checked
    // reference to the page.
    auto table = [&](int which, const char* title, float top, std::vector<Ref<Button>>& rows) {
        Label(std::string(title), w, {kLeft, top}, {860, 44}, title, 32, kTitle);
        for (int i = 0; i < RecordsPage::kRows; ++i) {
            const std::string name = std::string(which == 0 ? "Best" : "Last") + "Run" + std::to_string(i);
            // With top at -165 the rows stand at -223, -287 and so on, with 8 units between them.
            // A sixth row would fall at -543, onto the second table's title at -540, so there is
            // room for five.
            Button& row = MenuButton(name, w, {0.5f, 1}, {kLeft, top - 58 - kRowStep * static_cast<float>(i)}, {860, 56}, "RUN");
            if (Text* label = row.gameObject().GetComponentInChildren<Text>()) label->fontSize = 24;
            row.onClick.Add(&records, [self, which, i] {
                if (RecordsPage* p = self.get()) p->Choose(which, i);
            });
            rows.emplace_back(row);
        }
    };
    table(0, "BEST RUNS", -165, records.bestRows);
    table(1, "LAST RUNS", -540, records.lastRows);

    // The chosen run on the right: what it was, then its two plots.
    records.runTitle = Label("RunTitle", w, {kRight, -165}, {860, 44}, "", 32, kTitle);
    records.runDetails = Label("RunDetails", w, {kRight, -250}, {860, 120}, "", 22, kFaint);
    Label("DamageCaption", w, {kRight, -330}, {860, 34}, "DAMAGE PER FLOOR: dealt (orange) and taken (red)", 22);
    constexpr float kBarsBottom = -570;
    UiBuilder::CreateImage("DamageAxis", w, {0.5f, 1}, {kRight, kBarsBottom - 2}, {800, 3}, kFaint).raycastTarget = false;
    for (int i = 0; i < RecordsPage::kFloorsShown; ++i) {
        // Floors stand 200 apart from x 145: 145, 345, 545 and 745 are centred on the column's
        // 445, so the offset of 300 suits four floors. The bars sit 34 to either side of x and,
        // being 60 wide, leave 8 between them.
        const float x = kRight - 300 + 200 * static_cast<float>(i);
        records.dealtBars.emplace_back(Bar("Dealt" + std::to_string(i), w, x - 34, kBarsBottom, 60, kDealt));
        records.takenBars.emplace_back(Bar("Taken" + std::to_string(i), w, x + 34, kBarsBottom, 60, kTaken));
        records.floorLabels.emplace_back(Label("FloorLabel" + std::to_string(i), w, {x, kBarsBottom - 35}, {196, 60}, "", 18));
    }
    records.lifeCaption = Label("LifeCaption", w, {kRight, -650}, {860, 34}, "", 22);
    constexpr float kLifeBottom = -880, kLifeWidth = 800;
    UiBuilder::CreateImage("LifeAxis", w, {0.5f, 1}, {kRight, kLifeBottom - 2}, {kLifeWidth, 3}, kFaint).raycastTarget = false;
    // The plot's width is shared equally, so a different number of columns still fills the axis
    // exactly.
    const float column = kLifeWidth / static_cast<float>(RecordsPage::kLifeColumns);
    for (int c = 0; c < RecordsPage::kLifeColumns; ++c) {
        // The half step centres a bar in its slot. With 40 columns, for example, a slot is 20
        // wide, the first bar stands at 445 - 400 + 10 = 55, and its width of 16 leaves a gap of
        // 4.
        const float x = kRight - kLifeWidth * 0.5f + column * (static_cast<float>(c) + 0.5f);
        records.lifeColumns.emplace_back(Bar("Life" + std::to_string(c), w, x, kLifeBottom, column * 0.8f, kLife));
    }

    Button& close = MenuButton("RecordsCloseButton", w, {0.5f, 0}, {0, 55}, {360, 80}, "CLOSE");
    close.onClick.Add(&records, &RecordsPage::Close);
    records.closeButton = close;
    auto& focus = page.gameObject().AddComponent<MenuFocus>();
    // Taking the front needs at least one row, so kRows must not be zero.
    focus.first = records.bestRows.front().get();
    focus.cancel = &close;
    // Hidden last; the page behaviour sits on this same object and is switched off with it.
    page.gameObject().SetActive(false);
    return records;
}

}  // namespace rezo

// The tutorial as a new player meets it: the guide types at a reader's pace and a press shows the
// whole line; between its opening talk and the lesson past the first fight it names a key of
// every control the game binds; the map lesson waits beyond the first room's only doorway, so it
// comes once the fight is won and the map can be opened; its directions match the floor; and the
// end pad closes the training with a line of its own before the menu.
#include "tests/support/floor_scene.h"

#include "engine/content/asset_library.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/dungeon/end_room.h"
#include "game/dungeon/enemies_generator.h"
#include "game/enemies/enemy.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/treasure_room.h"
#include "game/scenes/floor_scenes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace rezo::testing {
namespace {

class TutorialLessons : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(floor_.Build()); }

    DIalogManager& Manager() { return *FindObjectOfType<DIalogManager>(); }
    bool Talking() {
        DIalogManager* m = FindObjectOfType<DIalogManager>();
        return m && m->npcDialog && m->npcDialog->gameObject().activeInHierarchy();
    }
    Text& Line() { return *Manager().npcDialog->texComponent; }
    void Press() {
        floor_.Step([](InputState& in) { in.SetKey(Key::Enter, true); });
        floor_.Step([](InputState& in) { in.SetKey(Key::Enter, false); });
    }
    // Reads the conversation on screen to its end (answering with the first answer shown),
    // keeping every line it showed.
    void ReadThrough(std::vector<std::string>& said) {
        for (int i = 0; i < 3000 && (Talking() || PopUpOpen()); ++i) {
            if (Talking()) {
                const std::string& text = Line().text;
                if (!text.empty() && (said.empty() || said.back() != text)) said.push_back(text);
                for (const Ref<Button>& a : Manager().answers) {
                    if (a && a->gameObject().activeInHierarchy() && a->interactable) {
                        a->Click();
                        break;
                    }
                }
            }
            Press();
        }
    }
    bool PopUpOpen() {
        PopUpInfo* p = FindObjectOfType<PopUpInfo>();
        return p && p->isOpen();
    }
    void Teleport(Vec3 to) {
        GameObject* player = GameObject::Find("Player");
        to.y = player->transform().position().y;
        player->transform().SetPosition(to);
        for (int i = 0; i < 5; ++i) floor_.Step();
    }

    FloorScene floor_{kTutorialSceneName, 2};
};

// The key names a player is taught: "LeftShift" is taught as "Shift".
std::string Taught(std::string key) {
    for (const char* side : {"Left", "Right"}) {
        if (key.rfind(side, 0) == 0 && key.size() > std::string(side).size()) key = key.substr(std::string(side).size());
    }
    return "<b>" + key + "</b>";
}

TEST_F(TutorialLessons, TheGuideTeachesEveryControlWhenItCanBeTriedAndClosesTheTraining) {
    // The opening talk: typed at a reader's pace, and a press shows the whole line at once.
    for (int i = 0; i < 10 && !Talking(); ++i) floor_.Step();
    ASSERT_TRUE(Talking());
    int frames = 0;
    while (Line().maxVisibleCharacters < Line().characterCount() && frames < 600) {
        floor_.Step();
        ++frames;
    }
    const float perSecond = static_cast<float>(Line().characterCount()) / (static_cast<float>(frames) / 30.0f);
    EXPECT_GT(perSecond, 20) << "letters a second";
    EXPECT_LT(perSecond, 60) << "letters a second";
    for (int i = 0; i < 10 && !Manager().npcDialog->canInteract; ++i) floor_.Step();
    const std::string firstLine = Line().text;
    Press();
    for (int i = 0; i < 3; ++i) floor_.Step();
    ASSERT_NE(Line().text, firstLine);
    ASSERT_LT(Line().maxVisibleCharacters, Line().characterCount()) << "the next line is typing";
    Press();
    EXPECT_GE(Line().maxVisibleCharacters, Line().characterCount()) << "a press shows the whole line";
    EXPECT_TRUE(Talking()) << "without ending it";
    std::vector<std::string> opening;
    ReadThrough(opening);

    // The map lesson stands beyond the first room's only doorway, which the fight keeps shut.
    GameObject* lesson = GameObject::Find("MapLessonTrigger");
    ASSERT_NE(lesson, nullptr);
    Module& first = *floor_.Rooms().front();
    EXPECT_FALSE(first.FootprintHolds(lesson->transform().position(), -1.5f)) << "outside the first room";
    Module* hall = nullptr;
    for (const Ref<GameObject>& o : floor_.generator()->modulesInDungeon) {
        if (o && o->GetComponent<HallGenerator>()) hall = o->GetComponent<Module>();
    }
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->FootprintHolds(lesson->transform().position())) << "in the hall past the doorway";
    // Its directions: the hall's two other ends lead to the treasure room and to the exit pad.
    std::set<std::string> beyond;
    for (const auto& [a, b] : floor_.generator()->connectedExits) {
        for (const auto& [here, there] : {std::pair{a, b}, std::pair{b, a}}) {
            if (here && there && here->parentObject() == &hall->gameObject()) {
                GameObject* room = there->parentObject();
                beyond.insert(room->GetComponent<TreasureRoom>() ? "treasure" : room->GetComponent<EndRoom>() ? "end" : "first");
            }
        }
    }
    EXPECT_EQ(beyond, (std::set<std::string>{"first", "treasure", "end"}));

    // The first fight won (the doors open), the player walks through the doorway.
    auto* fight = first.GetComponent<EnemiesGenerator>();
    ASSERT_NE(fight, nullptr);
    const std::vector<Ref<GameObject>> robots = fight->EnemiesInRoom();
    for (const Ref<GameObject>& e : robots) {
        if (Enemy* enemy = e ? e->GetComponent<Enemy>() : nullptr) enemy->Hurt(1e6f);
    }
    for (int i = 0; i < 90 && !fight->EnemiesInRoom().empty(); ++i) floor_.Step();
    Teleport(lesson->transform().position());
    ASSERT_TRUE(Talking()) << "past the doorway the guide talks again";
    std::vector<std::string> mapLesson;
    ReadThrough(mapLesson);
    ASSERT_FALSE(mapLesson.empty());
    // The map it has just taught opens now.
    Minimap* map = FindObjectOfType<Minimap>();
    ASSERT_NE(map, nullptr);
    floor_.Step([](InputState& in) { in.SetKey(Key::M, true); });
    floor_.Step([](InputState& in) { in.SetKey(Key::M, false); });
    EXPECT_TRUE(map->MiniMapMode());
    floor_.Step([](InputState& in) { in.SetKey(Key::M, true); });
    floor_.Step([](InputState& in) { in.SetKey(Key::M, false); });

    // Every control the game binds has a key named by the guide: the sticks, the opening talk's
    // controls and the map (taught only once it can be opened).
    std::ifstream file(DataPath("input/bindings.json"));
    const nlohmann::json bindings = nlohmann::json::parse(file, nullptr, true, true);
    auto taughtIn = [](const std::vector<std::string>& lines, const nlohmann::json& keys) {
        for (const auto& key : keys) {
            for (const std::string& l : lines) {
                if (l.find(Taught(key.get<std::string>())) != std::string::npos) return true;
            }
        }
        return false;
    };
    for (const auto& [name, control] : bindings["controls"].items()) {
        if (name == "submit" || name == "cancel") continue;  // the menus' own, shown on them
        SCOPED_TRACE(name);
        if (name == "minimap") {
            EXPECT_TRUE(taughtIn(mapLesson, control["keys"]));
            EXPECT_FALSE(taughtIn(opening, control["keys"])) << "not before it can be tried";
        } else {
            EXPECT_TRUE(taughtIn(opening, control["keys"]));
        }
    }
    bool moves = false;
    for (const std::string& l : opening) moves = moves || l.find("<b>WASD</b>") != std::string::npos;
    EXPECT_TRUE(moves);

    // The end pad: a closing line of its own, and the menu after it.
    BetaEndScript* end = floor_.EndTrigger();
    ASSERT_NE(end, nullptr);
    Teleport(end->transform().position());
    ASSERT_TRUE(Talking()) << "the guide closes the training";
    EXPECT_EQ(floor_.world().scene().name(), kTutorialSceneName) << "still on the floor while it talks";
    for (int i = 0; i < 300 && !Manager().npcDialog->canInteract; ++i) floor_.Step();
    EXPECT_NE(Line().text.find("training is complete"), std::string::npos) << Line().text;
    Press();
    for (int i = 0; i < 900 && floor_.world().scene().name() == kTutorialSceneName; ++i) floor_.Step();
    EXPECT_EQ(floor_.world().scene().name(), "Menu");
}

}  // namespace
}  // namespace rezo::testing

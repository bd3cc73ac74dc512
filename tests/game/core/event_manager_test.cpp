// The event hub: one per scene, raisers, and what a level load keeps.
#include "game/core/event_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Checks the event hub, a component whose instance pointer and events are static. A second hub
// gives way to the first, a raiser reaches the handlers that were added or does nothing, and a
// scene load empties four events but spares the fifth. The statics outlive each test's world, so
// the fixture clears them before and after every test; otherwise handlers that capture a finished
// test's locals would stay subscribed.
class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ClearHub(); }
    void TearDown() override { ClearHub(); }
    static void ClearHub() {
        EventManager::instance = nullptr;
        EventManager::initPopUp.Clear();
        EventManager::changePopUpImage.Clear();
        EventManager::initText.Clear();
        EventManager::changePopUpData.Clear();
        EventManager::changeUISprite.Clear();
    }
};

TEST_F(EventManagerTest, ASecondHubRemovesItsOwnObject) {
    testing::TestWorld world;
    GameObject& first = world.Create("GameController");
    first.AddComponent<EventManager>();
    GameObject& second = world.Create("GameController2");
    second.AddComponent<EventManager>();
    // The Refs can still be tested after their object is destroyed, where a plain reference would
    // dangle.
    Ref<GameObject> firstRef(first), secondRef(second);
    world.Step();
    EXPECT_TRUE(firstRef);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(EventManager::instance.get(), first.GetComponent<EventManager>());
}

TEST_F(EventManagerTest, RaisersWithoutHandlersDoNothing) {
    testing::TestWorld world;
    EventManager& hub = world.Create("GameController").AddComponent<EventManager>();
    hub.ExInitText(nullptr);
    hub.ExInitPopUp();
    hub.ExChangePopUpImage(2);
    // The raiser passes 2, so a value of -1 at the end would mean that the handler never ran.
    int image = -1;
    EventManager::changePopUpImage.Add([&](int i) { image = i; });
    hub.ExChangePopUpImage(2);
    EXPECT_EQ(image, 2);
}

TEST_F(EventManagerTest, ALevelLoadEmptiesFourEventsAndKeepsTheGunIcon) {
    testing::TestWorld world;
    // The index 2 given here is the number expected in the log line. The scene brings a hub of its
    // own.
    world.runtime().scenes().Register("Floor", 2, [](Scene& s) {
        s.CreateGameObject("GameController").AddComponent<EventManager>();
    });
    world.Create("GameController").AddComponent<EventManager>();
    // All five handlers share one counter, so the final count tells how many of them survived the
    // load.
    int calls = 0;
    EventManager::initPopUp.Add([&] { ++calls; });
    EventManager::changePopUpImage.Add([&](int) { ++calls; });
    EventManager::initText.Add([&](const NPCData*) { ++calls; });
    EventManager::changePopUpData.Add([&](const PopUpData*) { ++calls; });
    EventManager::changeUISprite.Add([&](SpriteRef) { ++calls; });

    SceneManager::Get().LoadScene("Floor");
    world.Step();
    EXPECT_TRUE(Log::Contains("level loaded: 2"));
    EXPECT_EQ(Log::Count("level loaded: 2"), 1u);
    EXPECT_TRUE(EventManager::initPopUp.Empty());
    EXPECT_TRUE(EventManager::changePopUpImage.Empty());
    EXPECT_TRUE(EventManager::initText.Empty());
    EXPECT_TRUE(EventManager::changePopUpData.Empty());
    ASSERT_TRUE(EventManager::instance);
    // The hub must belong to the loaded scene, not to the one that was left.
    EXPECT_EQ(EventManager::instance->gameObject().scene().name(), "Floor");
    EventManager::instance->ExChangeUISprite(std::make_shared<Sprite>());
    EventManager::instance->ExInitPopUp();
    // Two events are raised but only the sprite handler is still there, so the count is 1; an
    // initPopUp handler that survived would make it 2.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace rezo

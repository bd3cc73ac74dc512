// The scene loader in the game's own scenes: its canvas and the run state's flag through loads
// of a plain scene and of a floor, the one live loader across scenes that hold their own, the
// T key, and the floor end triggers' table.
#include "tests/support/floor_scene.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"

#include "game/flow/beta_end_script.h"
#include "game/flow/scene_loader.h"

#include <gtest/gtest.h>

namespace rezo::testing {
namespace {

// A loader with no canvas counts as down, because the pointer is tested before it is read.
bool CanvasUp(SceneLoader& loader) { return loader.canvas && loader.canvas->gameObject().activeSelf(); }

// Steps until the active scene is `name` (at most `frames` frames).
bool StepUntilScene(FloorScene& run, const std::string& name, int frames = 60) {
    // The name is compared before a step is spent, so a scene that is already active costs no
    // frame. The comparison after the loop lets a switch on the last allowed frame still count.
    for (int i = 0; i < frames && run.world().scene().name() != name; ++i) run.Step();
    return run.world().scene().name() == name;
}

TEST(SceneLoader, APlainSceneClosesTheCanvasAtLoadAFloorOnlyOnceBuilt) {
    FloorScene run("BetaEndScene", 4);
    run.Step();
    SceneLoader* loader = SceneLoader::Find();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(CanvasUp(*loader));

    loader->LoadScene("Tutorial");
    // No frame runs between the call and these two checks, so LoadScene itself must raise the
    // canvas and the flag.
    EXPECT_TRUE(CanvasUp(*loader));
    EXPECT_TRUE(Singleton::Instance().LoadingScreenRunning());
    ASSERT_TRUE(StepUntilScene(run, "Tutorial"));
    run.Step();
    EXPECT_TRUE(Log::Contains("Tutorial Loaded"));
    EXPECT_FALSE(CanvasUp(*loader)) << "the tutorial's canvas closes at load, before its floor is built";
    EXPECT_FALSE(Singleton::Instance().LoadingScreenRunning());
    // The generator must still be unfinished here. Otherwise the closed canvas above could be the
    // work of a finished floor, and the plain load would not be told apart from a floor load.
    ASSERT_FALSE(run.generator()->finished);

    loader->LoadScene("REZO 2 Floor");
    ASSERT_TRUE(StepUntilScene(run, "REZO 2 Floor"));
    int frames = 0;
    // The finished flag is read before the checks, so the step that completes the floor is not
    // followed by a demand that the canvas be up. The cap of 2000 frames ends a build that never
    // finishes, and the check after the loop then fails.
    while (!run.generator()->finished && frames++ < 2000) {
        ASSERT_TRUE(CanvasUp(*loader)) << "frame " << frames;
        ASSERT_TRUE(Singleton::Instance().LoadingScreenRunning());
        run.Step();
    }
    EXPECT_TRUE(run.generator()->finished);
    EXPECT_FALSE(CanvasUp(*loader)) << "closed by the generator's LoadComplete";
    EXPECT_FALSE(Singleton::Instance().LoadingScreenRunning());
    EXPECT_EQ(loader->progress(), 1.0f);
}

TEST(SceneLoader, TheFirstLoaderStaysAndLaterCopiesRemoveThemselves) {
    FloorScene run("Menu", 1);
    run.Step();
    SceneLoader* first = SceneLoader::Find();
    ASSERT_NE(first, nullptr);
    // Starting from Menu, the loop goes to another scene and then back to the one it began in, so
    // the surviving loader meets a second Menu too.
    for (const char* scene : {"BetaEndScene", "Menu"}) {
        first->LoadScene(scene);
        ASSERT_TRUE(StepUntilScene(run, scene));
        run.Step();
        EXPECT_EQ(FindObjectsOfType<SceneLoader>(true).size(), 1u) << scene;
        // A count of one would also hold if a newcomer had replaced the old loader, so the pointer
        // is compared as well.
        EXPECT_EQ(SceneLoader::Find(), first) << scene;
    }
}

TEST(SceneLoader, TheTKeyLoadsTheTutorialFromAFloor) {
    FloorScene run("REZO Floor", 2);
    ASSERT_TRUE(run.Build());
    // The canvas is checked after this single step, so the key must start the load within the
    // frame that sees it.
    run.Step([](InputState& in) { in.SetKey(Key::T, true); });
    EXPECT_TRUE(CanvasUp(*SceneLoader::Find())) << "through the loader, with its canvas";
    EXPECT_TRUE(StepUntilScene(run, "Tutorial"));
}

TEST(SceneLoader, AFloorStartedDirectlyIsBuiltBehindTheCanvasAndThePlayerWaits) {
    FloorScene run("REZO Floor", 5);
    run.Step();
    EXPECT_TRUE(Singleton::Instance().LoadingScreenRunning());
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    // The stick is held at (0, 1) for the whole build, which walks the player along +z, so z is
    // the coordinate that would give a movement away.
    const Vec3 start = player->transform().position();
    while (!run.generator()->finished) run.Step([](InputState& in) { in.SetStick("move", {0, 1}); });
    EXPECT_FLOAT_EQ(player->transform().position().z, start.z) << "the player did not walk while the floor was built";
    EXPECT_FALSE(Singleton::Instance().LoadingScreenRunning());
    // The same stick input now has ten frames to act. Without this half, the check above would
    // also pass if the stick never moved the player at all.
    for (int i = 0; i < 10; ++i) run.Step([](InputState& in) { in.SetStick("move", {0, 1}); });
    EXPECT_GT(player->transform().position().z, start.z + 0.5f) << "and walks once it is";
}

struct EndCase {
    const char* scene;
    // An empty string means that the trigger leads to no scene.
    const char* next;
};

class EndTrigger : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndTrigger, LeadsOnByTheSceneItSitsIn) { EXPECT_EQ(BetaEndScript::NextScene(GetParam().scene), GetParam().next); }

INSTANTIATE_TEST_SUITE_P(Table, EndTrigger,
                         ::testing::Values(EndCase{"Tutorial", "Menu"}, EndCase{"REZO Floor", "REZO 2 Floor"},
                                           EndCase{"REZO 2 Floor", "REZO 3 Floor"}, EndCase{"REZO 3 Floor", ""},
                                           EndCase{"Arena", ""}));

TEST(EndTrigger, TheThirdFloorsTriggerDoesNothing) {
    FloorScene run("REZO 3 Floor", 3);
    ASSERT_TRUE(run.Build());
    // The floor ends in its bosses' rooms; an end trigger a designer put there leads nowhere.
    BetaEndScript* end = run.EndTrigger();
    // Whether the built floor holds a trigger or not, the test ends up with one to call.
    if (!end) end = &run.world().scene().CreateGameObject("BetaEnd").AddComponent<BetaEndScript>();
    run.Step();
    end->GoToMainScreen();
    run.Step();
    // The extra frames give a load that starts late time to show, either in the scene's name or in
    // the loading flag.
    for (int i = 0; i < 10; ++i) run.Step();
    EXPECT_EQ(run.world().scene().name(), "REZO 3 Floor");
    EXPECT_FALSE(Singleton::Instance().LoadingScreenRunning());
}

}  // namespace
}  // namespace rezo::testing

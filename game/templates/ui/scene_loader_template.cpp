/*
 * Builds the loading screen and the SceneLoader that works it. The loader sits on a root object
 * and the canvas is parented beneath it, so the two belong together while the canvas alone can be
 * hidden. The loader receives the bar's fill, the hint text and the list of hints from the
 * settings.
 */
#include "game/templates/ui/scene_loader_template.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"

#include "game/core/game_settings.h"
#include "game/flow/scene_loader.h"

namespace rezo {

SceneLoader& SpawnSceneLoader(Scene& scene) {
    GameObject& root = scene.CreateGameObject("SceneLoader");
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "LoadingCanvas", 100);
    canvas.transform().SetParent(&root.transform(), false);
    RectTransform& rect = *canvas.GetComponent<RectTransform>();

    // The screen behind: it also takes the pointers, so nothing under it is pressed.
    Image& back = UiBuilder::CreateImage("LoadingBackground", rect, {0.5f, 0.5f}, {0, 0}, {1920, 1080},
                                         Color(0.03f, 0.04f, 0.07f, 1));
    back.GetComponent<RectTransform>()->Stretch();
    Text& title = UiBuilder::CreateText("GameName", rect, {0.5f, 0.5f}, {0, 170}, {1200, 220}, "<b>REZO</b>", 180,
                                        TextAlignment::Center);
    title.color = Color(0.55f, 0.85f, 1, 1);
    title.raycastTarget = false;
    UiBuilder::CreateText("LoadingLabel", rect, {0.5f, 0.5f}, {0, 10}, {800, 60}, "LOADING", 40,
                          TextAlignment::Center)
        .raycastTarget = false;

    const Vec2 barSize(900, 34);
    Image& track = UiBuilder::CreateImage("ProgressBar", rect, {0.5f, 0.5f}, {0, -70}, barSize,
                                          Color(0.12f, 0.14f, 0.2f, 1), Sprites::RoundedRect(barSize, 17));
    track.raycastTarget = false;
    // The fill is 8 units smaller than the track each way, 892 by 26, leaving a margin of 4 all
    // round. Both radii are half the heights, 17 and 13, which gives fully round ends.
    Image& fill = UiBuilder::CreateImage("ProgressFill", *track.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0},
                                         barSize - Vec2(8, 8), Color(0.35f, 0.8f, 1, 1),
                                         Sprites::RoundedRect(barSize - Vec2(8, 8), 13));
    // The bar grows by revealing the image from its left end, not by resizing it: a fillAmount of
    // 0.5 shows the left 446 of 892 units.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = Image::Left;
    fill.fillAmount = 0;
    fill.raycastTarget = false;

    Text& hint = UiBuilder::CreateText("Hint", rect, {0.5f, 0.5f}, {0, -170}, {1400, 120}, "", 34,
                                       TextAlignment::Top);
    hint.color = Color(0.8f, 0.85f, 0.95f, 1);
    hint.raycastTarget = false;
    // Hidden only after the whole screen is built. The loader goes on the root, not on this
    // canvas, so it stays active.
    canvas.gameObject().SetActive(false);

    auto& loader = root.AddComponent<SceneLoader>();
    // These are plain pointers to objects under the loader's own root, so they must not be
    // destroyed separately from it.
    loader.progressFill = &fill;
    loader.hintText = &hint;
    loader.hints = Settings().loadingHints;
    return loader;
}

}  // namespace rezo

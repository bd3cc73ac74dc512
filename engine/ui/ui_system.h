#pragma once
// UiSystem: the interface's part of the frame. In the input phase it lays out the canvases and
// routes pointers (the mouse and every finger) to the raycast-target graphics under them, and
// moves a controller's menu selection; in the drawing phase, after the 3-D scene, it draws every
// canvas. It works on unscaled time, so menus answer while the game is paused. One per
// runtime, made by the first canvas (after the control system, which reads the devices first).

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_renderer.h"

#include <map>
#include <memory>
#include <vector>

namespace rezo {

class Button;
class Canvas;
class GameObject;
class Graphic;

class UiSystem : public FrameSystem {
public:
    static UiSystem& Get() { return Runtime::Current().Service<UiSystem>(); }
    static UiSystem* Find() { return Runtime::Exists() ? Runtime::Current().FindService<UiSystem>() : nullptr; }

    UiSystem();
    ~UiSystem() override;

    void PollInput() override;
    void Draw() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Active canvases in drawing order (sorting order, then creation).
    std::vector<Canvas*> canvases() const;

    // The topmost raycast-target graphic's object under a screen point, or null.
    GameObject* Raycast(Vec2 screenPoint);
    bool IsPointerOverUi(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // Every canvas's triangles in screen pixels, as the next draw would show them.
    const UiDrawList& BuildDrawList();
    UiAtlas& atlas() { return atlas_; }

    // The button a controller's menu keys act on.
    Button* selected() const { return selected_.get(); }
    void SetSelected(Button* button);

private:
    struct Pointer {
        int id = PointerEventData::kMouse;
        Vec2 pressPosition{0, 0}, last{0, 0};
        Ref<GameObject> press;  // took the pointer down (or would take its click)
        Ref<GameObject> click;
        Ref<GameObject> drag;
        bool dragging = false;
    };
    void Layout();
    void Down(int id, Vec2 position, MouseButton button);
    void Move(int id, Vec2 position);
    void Up(int id, Vec2 position, MouseButton button);
    void Hover(Vec2 position);
    void Navigate();
    void ActiveCanvases(std::vector<Canvas*>& out) const;
    void DrawOrder(Canvas& canvas, std::vector<Graphic*>& out) const;
    // A triangle of the atlas with these texture coordinates reads only opaque white texels.
    bool ReadsOnlyWhite(Vec2 a, Vec2 b, Vec2 c) const;

    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
    Ref<GameObject> hovered_;
    Ref<Button> selected_;
    UiAtlas atlas_;
    UiDrawList drawList_;
    std::unique_ptr<UiRenderer> renderer_;
    // Lists kept between frames so a frame allocates none, one per pass that walks them (a
    // raycast may run inside the layout pass's callers, never inside another raycast).
    std::vector<Canvas*> layoutCanvases_, raycastCanvases_, drawCanvases_;
    std::vector<Graphic*> raycastGraphics_, drawGraphics_;
    // Set while the hover test runs right after the frame's layout with no pointer event in
    // between: the canvases stand as laid out, and are not laid out again for it.
    bool laidOutForHover_ = false;
};

}  // namespace rezo

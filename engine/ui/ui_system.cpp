/*
 * Routes mouse, touch and pad input to interface elements, and turns the active canvases into one
 * draw list for the backend. Each frame's input pass lays the canvases out, feeds presses, moves
 * and releases to the pointer state, updates the hovered object and then handles menu navigation.
 * Drawing and hit testing share one order, lowest canvas and parents first; hit testing walks it
 * backwards so the topmost element wins. A pointer keeps the targets found at its press until its
 * release, whatever it passes over meanwhile.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/component_cast.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/control_system.h"
#include "engine/platform/screen.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/scene_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace rezo {
namespace {

constexpr float kDragThreshold = 5.0f;  // pixels a pointer moves before it drags

// A component that is not a Behaviour has no enabled state to ask about, so it counts as
// listening.
bool Listening(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

// The nearest object from `from` upwards with a listening component of interface I.
template <class I>
GameObject* HandlerObject(GameObject* from) {
    // An object whose handlers are all disabled is passed over and the search goes on to its
    // parent. A null start gives null, so a raycast that hit nothing can be passed straight in.
    for (GameObject* o = from; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (I* handler : o->GetComponents<I>()) {
            if (Listening(dynamic_cast<Component*>(handler))) return o;
        }
    }
    return nullptr;
}

template <class I, class F>
void Send(GameObject* target, F&& call) {
    if (!target || !target->activeInHierarchy()) return;
    for (I* handler : target->GetComponents<I>()) {
        if (Listening(dynamic_cast<Component*>(handler))) call(*handler);
    }
}

// Adds an object's graphics before its children's, and children in their order, so later entries
// are drawn over earlier ones. An inactive object hides its whole subtree; looking at activeSelf
// is enough because the walk starts at a canvas already known to be active.
void CollectGraphics(Transform& t, std::vector<Graphic*>& out) {
    if (!t.gameObject().activeSelf()) return;
    // As GetComponents<Graphic>, without a list of its own for every object of the tree.
    for (const auto& c : t.gameObject().components()) {
        Graphic* g = ComponentCast<Graphic>(c.get());
        if (g && !c->destroyRequested() && g->enabled) out.push_back(g);
    }
    for (Transform* child : t.children()) CollectGraphics(*child, out);
}

// A button that cannot be used is left out, but its children are still searched; only an inactive
// object ends the descent.
void CollectButtons(Transform& t, std::vector<Button*>& out) {
    if (!t.gameObject().activeSelf()) return;
    if (Button* b = t.gameObject().GetComponent<Button>(); b && b->interactable && b->isActiveAndEnabled())
        out.push_back(b);
    for (Transform* child : t.children()) CollectButtons(*child, out);
}

// Corners 0 and 2 are opposite, so their midpoint is the centre even when the element is rotated.
// An element without a rectangle or canvas reports (0, 0).
Vec2 ScreenCentre(Button& b) {
    RectTransform* r = b.gameObject().GetComponent<RectTransform>();
    Canvas* c = r ? r->canvas() : nullptr;
    if (!r || !c) return {0, 0};
    const auto corners = r->GetCanvasCorners();
    return c->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
}

}  // namespace

UiSystem::UiSystem() {
    // The devices are read before the interface routes pointers, so the control system comes first.
    ControlSystem& controls = ControlSystem::Get();
    // Made now, while the scene is built, rather than by a first tween started from inside
    // another system's pass (a contact callback), which must not add systems.
    TweenSystem::Get();
    // The callback captures nothing and looks the system up on each call, so it holds no pointer
    // to this object.
    controls.SetPointerBlocker([](Vec2 p) {
        UiSystem* ui = UiSystem::Find();
        return ui && ui->IsPointerOverUi(p);
    });
}

UiSystem::~UiSystem() {
    if (ControlSystem* controls = ControlSystem::Find()) controls->SetPointerBlocker(nullptr);
}

// Adding a canvas twice has no effect, so it is never laid out or drawn twice.
void UiSystem::AddCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_) {
        if (c.get() == &canvas) return;
    }
    canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // References whose canvas is gone are swept out on the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    ActiveCanvases(out);
    return out;
}

// Fills the list with active root canvases, lowest sortingOrder first. The sort is stable, so
// canvases of equal order keep the order they were added in: A (0), B (10), C (0) become A, C, B,
// with B on top.
void UiSystem::ActiveCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Ref<Canvas>& c : canvases_) {
        if (Canvas* canvas = c.get();
            canvas && canvas->gameObject().activeInHierarchy() && canvas->isRoot()) {
            out.push_back(canvas);
        }
    }
    // Most frames the order is already right: sorting a sorted list is one pass.
    if (!std::is_sorted(out.begin(), out.end(),
                        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; })) {
        std::stable_sort(out.begin(), out.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    }
}

void UiSystem::DrawOrder(Canvas& canvas, std::vector<Graphic*>& out) const {
    out.clear();
    CollectGraphics(canvas.transform(), out);
}

void UiSystem::Layout() {
    ActiveCanvases(layoutCanvases_);
    for (Canvas* c : layoutCanvases_) c->Layout();
}

// Returns the object of the topmost raycast target under the point, or null. That graphic blocks
// whatever lies below it even if nothing on it handles the event. World-space canvases are not
// hit.
GameObject* UiSystem::Raycast(Vec2 screenPoint) {
    ActiveCanvases(raycastCanvases_);
    for (auto it = raycastCanvases_.rbegin(); it != raycastCanvases_.rend(); ++it) {
        Canvas& canvas = **it;
        if (canvas.worldSpace()) continue;
        // Skipped only while PollInput vouches that its own layout still holds; the size recorded
        // for the canvas's latest pass is what the test below relies on.
        if (!laidOutForHover_) canvas.Layout();
        const Vec2 p = canvas.ScreenToCanvas(screenPoint);
        DrawOrder(canvas, raycastGraphics_);
        for (auto g = raycastGraphics_.rbegin(); g != raycastGraphics_.rend(); ++g) {
            if (!(*g)->raycastTarget) continue;
            // The canvas was laid out just now: each element's chain is in place.
            RectTransform* r = (*g)->gameObject().GetComponent<RectTransform>();
            if (r && r->ContainsCanvasPointAfterPass(p, canvas.layoutPass())) return &(*g)->gameObject();
        }
    }
    return nullptr;
}

// The old button is told first, so two buttons are not marked selected at once. Null clears the
// selection.
void UiSystem::SetSelected(Button* button) {
    if (Button* old = selected_.get()) old->SetSelected(false);
    selected_ = Ref<Button>(button);
    if (button) button->SetSelected(true);
}

// Finds the press, click and drag targets separately, as they may be different ancestors of what
// was hit: pressing a button inside a draggable panel can click the one and drag the other. A
// press on nothing is recorded too, with null targets, so that Move and Up still find the pointer.
void UiSystem::Down(int id, Vec2 position, MouseButton button) {
    GameObject* hit = Raycast(position);
    Pointer p;
    p.id = id;
    p.pressPosition = p.last = position;
    PointerEventData data;
    data.pointerId = id;
    data.position = data.pressPosition = position;
    data.button = button;
    p.press = Ref<GameObject>(hit);
    p.click = Ref<GameObject>(HandlerObject<IPointerClickHandler>(hit));
    p.drag = Ref<GameObject>(HandlerObject<IDragHandler>(hit));
    // Stored before the handlers run, so the pointer is already known while they do.
    pointers_[id] = p;
    Send<IPointerDownHandler>(HandlerObject<IPointerDownHandler>(hit),
                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiSystem::Move(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    if (position == p.last) return;
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    data.delta = position - p.last;
    data.pressPosition = p.pressPosition;
    // Updated even when nothing is dragged, so each delta covers one step only.
    p.last = position;
    GameObject* drag = p.drag.get();
    if (!drag) return;
    if (!p.dragging) {
        // Measured from the press, so slow movement adds up. Pressed at (100, 100), a move to
        // (103, 100) sends nothing; the next to (106, 100) is 6 pixels away and sends both begin
        // and drag, with a delta of 3.
        if (glm::length(position - p.pressPosition) < kDragThreshold) return;
        p.dragging = true;
        data.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    data.dragging = true;
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends pointer up first, then the click, then the end of a drag. An id without a press is
// ignored.
void UiSystem::Up(int id, Vec2 position, MouseButton button) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Delivers the last stretch of movement, which may itself start the drag, before the state is
    // copied and removed.
    Move(id, position);
    const Pointer p = it->second;
    pointers_.erase(it);
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    data.pressPosition = p.pressPosition;
    data.button = button;
    data.dragging = p.dragging;
    Send<IPointerUpHandler>(HandlerObject<IPointerUpHandler>(p.press.get()),
                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (GameObject* click = p.click.get()) {
        GameObject* hit = Raycast(position);
        // The release must land on the click target or inside it, so sliding off a button before
        // letting go cancels the click, while releasing over its label still counts.
        if (hit && (hit == click || hit->transform().IsChildOf(click->transform()))) {
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (p.dragging) Send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

// Compares the objects that handle entering, not the graphics hit, so moving between two children
// of one button sends nothing. The old object's exit goes out before the new one's enter.
void UiSystem::Hover(Vec2 position) {
    GameObject* now = HandlerObject<IPointerEnterHandler>(Raycast(position));
    GameObject* before = hovered_.get();
    if (now == before) return;
    PointerEventData data;
    data.position = position;
    Send<IPointerExitHandler>(before, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    hovered_ = Ref<GameObject>(now);
    Send<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UiSystem::Navigate() {
    const ControlSystem* controls = ControlSystem::Find();
    if (!controls) return;
    const ControlBindings& b = controls->bindings();
    InputState& in = InputState::Get();
    Vec2 dir(0, 0);
    if (in.padConnected()) {
        // Later checks overwrite earlier ones, so a press of up and left in the same frame moves
        // left.
        if (in.GetPadButtonDown(b.menuUp)) dir = {0, 1};
        if (in.GetPadButtonDown(b.menuDown)) dir = {0, -1};
        if (in.GetPadButtonDown(b.menuLeft)) dir = {-1, 0};
        if (in.GetPadButtonDown(b.menuRight)) dir = {1, 0};
    }
    // A button that was disabled or hidden since it was selected is dropped, so submit cannot
    // click it.
    Button* current = selected_.get();
    if (current && !(current->isActiveAndEnabled() && current->interactable)) {
        SetSelected(nullptr);
        current = nullptr;
    }
    if (dir != Vec2(0, 0)) {
        // The menu drawn over the others takes the keys: the topmost navigable canvas with a
        // button to choose.
        std::vector<Button*> buttons;
        const std::vector<Canvas*> drawn = canvases();
        for (auto it = drawn.rbegin(); it != drawn.rend() && buttons.empty(); ++it) {
            if ((*it)->navigable) CollectButtons((*it)->transform(), buttons);
        }
        Button* best = nullptr;
        if (!current) {
            // The first pick is the top-left-most button.
            float bestScore = 1e30f;
            for (Button* candidate : buttons) {
                const Vec2 p = ScreenCentre(*candidate);
                // Lowest score wins, and a pixel of height counts as much as four pixels to the
                // left: a button at (100, 500) scores -1900 and beats one at (50, 400) with -1550.
                const float score = -p.y * 4 + p.x;
                if (score < bestScore) {
                    bestScore = score;
                    best = candidate;
                }
            }
        } else {
            const Vec2 from = ScreenCentre(*current);
            float bestScore = 1e30f;
            for (Button* candidate : buttons) {
                if (candidate == current) continue;
                const Vec2 d = ScreenCentre(*candidate) - from;
                const float along = glm::dot(d, dir);
                // Leaves out buttons behind the current one or level with it.
                if (along <= 1) continue;
                // Nearest along the direction, with sideways distance counting double.
                const float across = std::fabs(d.x * dir.y - d.y * dir.x);
                // Moving right, a button offset by (100, 10) scores 100 + 20 = 120 and beats a
                // closer one at (60, 40), which scores 60 + 80 = 140. If no button qualifies, the
                // selection stays.
                const float score = along + across * 2;
                if (score < bestScore) {
                    bestScore = score;
                    best = candidate;
                }
            }
        }
        if (best) SetSelected(best);
    }
    bool submit = in.padConnected() && in.GetPadButtonDown(b.menuSubmit);
    for (Key k : b.submitKeys) submit = submit || in.GetKeyDown(k);
    // Reads the selection after any move above, so a direction and submit in one frame click the
    // newly chosen button.
    if (!submit || !selected_) return;
    // The press is the menu's: nothing behind it (a conversation under the pause menu) takes it
    // as well.
    if (in.padConnected()) in.UsePadButtonDown(b.menuSubmit);
    for (Key k : b.submitKeys) in.UseKeyDown(k);
    // Comes after the presses are used up, so code run by the click already finds them taken.
    selected_->Click();
}

// The order matters: layout comes before any hit test, a press before its move and release, and
// navigation last, so it sees the interface as the pointer events left it.
void UiSystem::PollInput() {
    Layout();
    InputState& in = InputState::Get();
    // The mouse: its left button is a pointer.
    const Vec2 mouse = in.mousePosition();
    const bool down = in.GetMouseButtonDown(MouseButton::Left), held = in.GetMouseButton(MouseButton::Left),
               up = in.GetMouseButtonUp(MouseButton::Left);
    // Three separate checks rather than a choice of one, so a press and release within the same
    // frame still give a full click.
    if (down) Down(PointerEventData::kMouse, mouse, MouseButton::Left);
    if (held) Move(PointerEventData::kMouse, mouse);
    if (up) Up(PointerEventData::kMouse, mouse, MouseButton::Left);
    // Hover may reuse the layout made at the top only if no mouse event was routed since, because
    // handlers can move elements. The flag is lowered right after, so raycasts for touches lay out
    // again.
    laidOutForHover_ = !down && !held && !up;
    Hover(mouse);
    laidOutForHover_ = false;
    // Each finger is a pointer of its own.
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                Down(t.fingerId, t.position, MouseButton::Left);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Up(t.fingerId, t.position, MouseButton::Left);
                break;
        }
    }
    // A finger that went away without an end (input released on focus loss) lets go too.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const int id = it->first;
        // Advanced first, because Up erases the entry the iterator was on.
        ++it;
        if (id == PointerEventData::kMouse) {
            if (!in.GetMouseButton(MouseButton::Left) && !in.GetMouseButtonUp(MouseButton::Left))
                Up(id, mouse, MouseButton::Left);
            continue;
        }
        const bool present = std::any_of(in.touches().begin(), in.touches().end(),
                                         [id](const Touch& t) { return t.fingerId == id; });
        // Released where it was last seen, so this adds no movement and no drag step.
        if (!present) Up(id, pointers_.count(id) ? pointers_[id].last : Vec2(0), MouseButton::Left);
    }
    Navigate();
}

// Tests the box around the triangle's texture coordinates, which can cover more than the triangle
// itself. A false answer is therefore harmless: the triangle is merely sampled as usual.
bool UiSystem::ReadsOnlyWhite(Vec2 a, Vec2 b, Vec2 c) const {
    // The texels a bilinear sample anywhere in the triangle can read: the two either side of
    // every coordinate it spans, and one more each way for rounding.
    const float n = static_cast<float>(atlas_.size());
    // For the atlas's white point, 3/2048, the lower bound is floor(2.5) - 1 = 1 and the upper
    // floor(2.5) + 2 = 4: exactly texels 1 to 4 of the white block, so plain fills pass.
    auto lo = [n](float u0, float u1, float u2) {
        return static_cast<int>(std::floor(std::min({u0, u1, u2}) * n - 0.5f)) - 1;
    };
    auto hi = [n](float u0, float u1, float u2) {
        return static_cast<int>(std::floor(std::max({u0, u1, u2}) * n - 0.5f)) + 2;
    };
    return atlas_.OpaqueWhite(lo(a.x, b.x, c.x), lo(a.y, b.y, c.y), hi(a.x, b.x, c.x), hi(a.y, b.y, c.y));
}

// Lays out each active canvas, asks its graphics for their meshes and appends them in screen
// pixels. The result is a member that the next call overwrites.
const UiDrawList& UiSystem::BuildDrawList() {
    UiMesh mesh;
    // The second attempt runs only if the atlas started over during the first; by then it holds
    // the pictures packed since, and there is no third.
    for (int attempt = 0; attempt < 2; ++attempt) {
        drawList_.Clear();
        drawList_.screenWidth = Screen::width();
        drawList_.screenHeight = Screen::height();
        // Taken before any mesh is built, as PopulateMesh may pack new glyphs or sprites and
        // restart the atlas.
        const uint64_t generation = atlas_.generation();
        ActiveCanvases(drawCanvases_);
        for (Canvas* canvas : drawCanvases_) {
            canvas->Layout();
            Camera* camera = canvas->worldSpace() ? canvas->viewCamera() : nullptr;
            if (canvas->worldSpace() && !camera) continue;
            // A world-space canvas shows through a camera that sees its layer.
            if (camera && !LayerMask(camera->cullingMask).Contains(canvas->gameObject().layer())) continue;
            float scale = canvas->scaleFactor();
            if (camera) {
                // Glyphs are rendered at the size one canvas unit has on screen at the canvas.
                const Vec3 origin = canvas->transform().position();
                const Vec3 a = camera->WorldToScreenPoint(origin);
                const Vec3 b =
                    camera->WorldToScreenPoint(origin + canvas->transform().TransformVector({1, 0, 0}));
                // The on-screen length of one unit along the canvas's x axis: ends at x = 400 and
                // x = 402 on the same row give 2 pixels per unit. The lower limit keeps the scale
                // above zero for a canvas seen edge-on or from far away.
                scale = std::max(glm::length(Vec2(b) - Vec2(a)), 0.01f);
            }
            DrawOrder(*canvas, drawGraphics_);
            for (Graphic* g : drawGraphics_) {
                if (!g->gameObject().GetComponent<RectTransform>()) continue;
                mesh.Clear();
                g->PopulateMesh(mesh, atlas_, scale);
                const Mat4& m = g->transform().localToWorldMatrix();
                const Color tint = g->stateTint;
                // Mesh indices count from the mesh's own first vertex; adding base moves them into
                // the shared list, so with 8 vertices already there, triangle 0, 1, 2 becomes 8,
                // 9, 10.
                const auto base = static_cast<uint32_t>(drawList_.vertices.size());
                bool behind = false;
                for (const UiVertex& v : mesh.vertices) {
                    UiVertex out = v;
                    const Vec3 world(m * Vec4(v.position, 0, 1));
                    if (camera) {
                        const Vec3 s = camera->WorldToScreenPoint(world);
                        // A point at or behind the camera has no usable screen position, so one
                        // such vertex rules out the whole graphic.
                        behind = behind || s.z <= 0;
                        out.position = Vec2(s);
                    } else {
                        out.position = Vec2(world) * scale;
                    }
                    out.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b,
                                 v.color.a * tint.a};
                    drawList_.vertices.push_back(out);
                }
                if (behind) {  // partly behind the camera: not drawn
                    // No index or batch has been added for this graphic yet, so cutting its
                    // vertices off undoes it completely.
                    drawList_.vertices.resize(base);
                    continue;
                }
                // A triangle clear at all three corners leaves the frame as it was: blending it
                // would cost the rasteriser its whole area (a faded-out full-screen cover).
                const UiVertex* placed = drawList_.vertices.data() + base;
                const Texture* texture = g->mainTexture();
                for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
                    if (placed[a].color.a <= 0 && placed[b].color.a <= 0 && placed[c].color.a <= 0) continue;
                    // A graphic with its own texture is never plain, because its coordinates do
                    // not refer to the atlas.
                    const bool plain = !texture && ReadsOnlyWhite(placed[a].uv, placed[b].uv, placed[c].uv);
                    // Runs on across graphics and canvases as long as texture and plainness match.
                    // Only the last batch is compared: merging with an earlier one would change
                    // the drawing order.
                    if (drawList_.batches.empty() || drawList_.batches.back().texture != texture ||
                        drawList_.batches.back().plain != plain) {
                        drawList_.batches.push_back(
                            {static_cast<uint32_t>(drawList_.indices.size()), 0, texture, plain});
                    }
                    drawList_.indices.insert(drawList_.indices.end(), {base + a, base + b, base + c});
                    drawList_.batches.back().indexCount += 3;
                }
            }
        }
        // The atlas started over while packing: the earlier coordinates are stale, build again.
        if (atlas_.generation() == generation) break;
    }
    return drawList_;
}

void UiSystem::Draw() {
    const void* context = CurrentUiDrawContext();
    if (!context) return;  // headless: nothing to draw into
    // A renderer belongs to the context it was made in, so a new one is made when that context is
    // no longer current.
    if (!renderer_ || !renderer_->Valid()) renderer_ = MakeUiRenderer();
    // Raw images show textures the scene's drawing backend holds (a camera's render texture).
    SceneRenderer* scene = SceneRenderer::Active();
    UiTextureNames names;
    // The device is captured by reference; the function is local and used only for the Render call
    // below.
    if (scene) names = [&device = scene->device()](const Texture& t) { return device.NativeTexture(t); };
    // The draw list is finished before Render starts, so the atlas passed with it already holds
    // every picture the list refers to.
    renderer_->Render(BuildDrawList(), atlas_, names);
}

}  // namespace rezo

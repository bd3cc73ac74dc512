/*
 * Turns the live cameras into device passes. Draw gathers and sorts the cameras, picks the screen
 * or a smaller picture as their target, and calls the private Render for each. Render builds a
 * view, fills list_ from static batches and loose renderers, sorts it and submits it, with
 * DrawShadows slipped in between the solid bodies and what blends over them. list_ and shadowMesh_
 * are reused from camera to camera, so passes must run one after another. The device's counters
 * are zeroed when Draw starts and copied into stats_ once the passes are done.
 */
#include "engine/render/scene_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scale.h"
#include "engine/render/static_batching.h"

#include <algorithm>
#include <vector>

namespace rezo {

namespace {
// Every live scene renderer, in the order they were made.
std::vector<SceneRenderer*>& LiveRenderers() {
    // Local to the function, so the list exists before the first constructor needs it, whatever
    // the order of static initialisation.
    static std::vector<SceneRenderer*> live;
    return live;
}
}  // namespace

SceneRenderer::SceneRenderer(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {
    shadowMaterial_ = MakeMaterial("Rezo/ParticleAlpha", Color::black, "BlobShadow");
    LiveRenderers().push_back(this);
}

// Removed by pointer wherever it sits, so renderers may go in any order and Active falls back to
// the newest one left.
SceneRenderer::~SceneRenderer() { std::erase(LiveRenderers(), this); }

SceneRenderer* SceneRenderer::Active() { return LiveRenderers().empty() ? nullptr : LiveRenderers().back(); }

namespace {

// Layer numbers wrap at 32 to keep the shift within the mask: layer 33 tests bit 1.
bool Layered(const GameObject& o, uint32_t mask) { return (mask >> (o.layer() & 31)) & 1u; }

FrameUniforms MakeFrame(const RenderView& view) {
    FrameUniforms f;
    const RenderSettings& rs = RenderSettings::Get();
    f.viewProjection = view.viewProjection;
    f.cameraPosition = view.position;
    f.ambientSky = rs.ambientSky;
    f.ambientGround = rs.ambientGround;
    f.fogColor = rs.fogColor;
    f.fogStart = rs.fogStart;
    f.fogEnd = rs.fogEnd;
    f.fog = rs.fog;
    f.time = Time::time();
    // Starts below zero so that a directional light of intensity 0 can still set the direction; a
    // value left negative makes the sun black.
    float sun = -1;
    struct Near {
        float d;
        Light* l;
    };
    std::vector<Near> points;
    for (Light* l : Light::All()) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type == LightType::Directional) {
            if (l->intensity > sun) {
                sun = l->intensity;
                f.sunDirection = l->transform().forward();
                f.sunColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity,
                              1};
            }
        } else {
            points.push_back({glm::distance(l->transform().position(), view.position), l});
        }
    }
    if (sun < 0) f.sunColor = Color::black;
    // Nearest to the camera first, because the uniforms hold kMaxPointLights at most and the
    // lights after that are dropped.
    std::sort(points.begin(), points.end(), [](const Near& a, const Near& b) { return a.d < b.d; });
    for (const Near& n : points) {
        if (f.pointCount == FrameUniforms::kMaxPointLights) break;
        const Vec3 p = n.l->transform().position();
        // The range travels in w, raised to at least 0.01 so that a zero or negative range never
        // reaches the device.
        f.pointPositions[f.pointCount] = Vec4(p, std::max(n.l->range, 0.01f));
        f.pointColors[f.pointCount] = Vec4(n.l->color.r, n.l->color.g, n.l->color.b, 0) * n.l->intensity;
        ++f.pointCount;
    }
    return f;
}

}  // namespace

// With no screen target, a camera without its own texture draws at the screen's full size whatever
// the render scale, and stats_ is left as it was.
void SceneRenderer::Render(Camera& camera) { Render(camera, nullptr, false); }

void SceneRenderer::Render(Camera& camera, const RenderTexture* screenTarget, bool firstOnTarget) {
    RenderView view;
    const bool toScreen = !camera.targetTexture;
    const RenderTexture* target = toScreen ? screenTarget : camera.targetTexture.get();
    view.width = target ? target->width() : Screen::width();
    view.height = target ? target->height() : Screen::height();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = camera.viewPosition();
    const Quat q = camera.viewRotation();
    // The camera looks along its local +z; item depths are measured along this axis.
    view.forward = q * Vec3(0, 0, 1);
    view.right = q * Vec3(1, 0, 0);
    view.up = q * Vec3(0, 1, 0);
    view.orthographic = camera.orthographic;
    view.cullingMask = camera.cullingMask;

    // The screen starts each frame in the window's clear colour; the smaller picture standing in
    // for it is cleared so by the first camera into it, whatever that camera's own flags say.
    const bool solid = camera.clearFlags == CameraClearFlags::SolidColor;
    const Color clear = solid ? camera.backgroundColor : Color(0.06f, 0.07f, 0.10f, 1);
    const bool clearColor = solid || firstOnTarget;
    // A null colour asks for no colour clear, so a later camera keeps what earlier ones drew. The
    // last argument is false only when the flags are Nothing and this is not the first camera into
    // the smaller picture.
    device_->BeginPass(target, view.width, view.height, clearColor ? &clear : nullptr,
                       camera.clearFlags != CameraClearFlags::Nothing || firstOnTarget);
    device_->SetFrame(MakeFrame(view));

    list_.Clear();
    for (const auto& batch : StaticBatching::Batches()) {
        // A batch that is no longer intact is skipped here, and its renderers draw themselves in
        // the loop below. The two Intact tests must stay opposites, or geometry is drawn twice or
        // not at all.
        if (!batch->Intact() || !view.Sees(batch->bounds)) continue;
        // The first source's layer decides for the whole batch.
        if (!Layered(batch->sources.front().renderer->gameObject(), view.cullingMask)) continue;
        for (const auto& [material, mesh] : batch->meshes) {
            DrawItem item;
            item.mesh = &mesh;
            item.material = material.get();
            // Batched meshes are in world space already.
            const Bounds& b = mesh.bounds();
            item.depth = glm::dot(b.center - view.position, view.forward);
            // A room's floor hides nothing the game's camera looks down on: drawn after the walls
            // and props standing on it, the depth test skips shading the floor under them. A floor
            // is a flat sheet or a slab (a floor block is a metre thick, many metres wide).
            const bool flat = b.extents.y < 0.05f || b.extents.y * 4 < std::min(b.extents.x, b.extents.z);
            // A flat piece that reaches the camera's height, such as a ceiling, keeps the ordinary
            // near-to-far order.
            item.ground = flat && b.max().y < view.position.y;
            item.top = b.max().y;
            list_.Add(item);
        }
    }
    for (Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled() || !Layered(r->gameObject(), view.cullingMask)) continue;
        // The pointer is untyped: whoever sets it must store a StaticBatch and clear it before
        // that batch is destroyed.
        if (r->staticBatch && static_cast<StaticBatch*>(r->staticBatch)->Intact()) continue;
        r->Collect(view, list_);
    }
    auto& items = list_.items();
    // A rim glow at strength 0 adds nothing: most enemies' flash slot, most of the time.
    static const int fresnel = PropertyToID("_FresnelPower");
    std::erase_if(items, [](const DrawItem& item) {
        if (item.material->shader().kind() != ShaderKind::RimGlow) return false;
        // The renderer's block wins over the material's own value, and a glow with no value in
        // either is dropped too.
        const MaterialProperty* p = item.block ? item.block->Find(fresnel) : nullptr;
        if (!p) p = item.material->properties().Find(fresnel);
        return !p || p->value.x <= 0.0f;
    });
    // Stable, so items with equal keys stay in the order they were collected.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->renderQueue(), qb = b.material->renderQueue();
        if (qa != qb) return qa < qb;
        // Opaque near to far, ground last, so the rasteriser's depth test skips hidden pixels' shading;
        // of the ground, what lies on top first (a panel set into a room's floor hides the floor's
        // tiles under it).
        if (qa < 2500) {
            if (a.ground != b.ground) return b.ground;
            if (a.ground && a.top != b.top) return a.top > b.top;
            return a.depth < b.depth;
        }
        return a.depth > b.depth;  // transparent: far to near
    });
    bool shadowsDone = false;
    for (const DrawItem& item : items) {
        // The sort by queue makes this work: at the first item of 2450 or more the solid bodies
        // are down, so the blobs fall on them and overlays and transparent things are drawn over
        // the blobs.
        if (!shadowsDone && item.material->renderQueue() >= 2450) {
            DrawShadows(view);
            shadowsDone = true;
        }
        device_->Draw(item);
    }
    // With nothing at 2450 or above, the loop never reached the shadows.
    if (!shadowsDone) DrawShadows(view);
    if (toScreen && DebugLines::enabled() && !DebugLines::lines().empty())
        device_->DrawLines(DebugLines::lines());
    device_->EndPass();
}

// Builds one flat square per caster, all at the same ground height, and draws them in a single
// call. It must run between BeginPass and EndPass.
void SceneRenderer::DrawShadows(const RenderView& view) {
    const RenderSettings& rs = RenderSettings::Get();
    if (rs.shadowStrength <= 0) return;
    shadowMesh_.vertices.clear();
    shadowMesh_.indices.clear();
    // Lifted by 0.03 so the squares do not compete with the floor for the same depth.
    const float ground = rs.shadowGroundHeight + 0.03f;
    for (Renderer* r : Renderer::All()) {
        if (!r->castShadows || !r->isActiveAndEnabled() || !Layered(r->gameObject(), view.cullingMask))
            continue;
        const Bounds b = r->bounds();
        const float radius = std::max(b.extents.x, b.extents.z) * 1.35f;
        const float height = b.min().y - rs.shadowGroundHeight;
        // Leaves out bodies whose larger horizontal extent is above about 1.93 (2.6 / 1.35), tiny
        // ones, and those sunk into the ground or too high over it.
        if (radius > 2.6f || radius < 0.02f || height < -0.05f || height > 6.0f) continue;
        if (b.extents.y < 0.05f) continue;  // flat things lie on the ground already
        // Fades evenly with height: a body whose underside is 1.5 up keeps 0.75 of the strength,
        // and at 6 nothing is left. The clamp holds slightly sunken bodies at full strength.
        float fade = rs.shadowStrength * std::clamp(1.0f - height / 6.0f, 0.0f, 1.0f);
        // A dissolving body's shadow goes with it.
        if (const MaterialRef& m = r->sharedMaterial(); m && m->shader().kind() == ShaderKind::Dissolve) {
            static const int level = PropertyToID("_Level");
            MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            const MaterialProperty* p = block.properties().Find(level);
            if (!p) p = m->properties().Find(level);
            // A level of 0.3 leaves 0.7 of the shadow.
            if (p) fade *= std::clamp(1.0f - p->value.x, 0.0f, 1.0f);
        }
        const Vec3 c{b.center.x, ground, b.center.z};
        // Tests the blob and not the body, whose shadow can be in view when it is not.
        if (!view.Sees({c, Vec3(radius, 0.01f, radius)})) continue;
        const Vec4 col{0, 0, 0, fade};
        const Vec3 n{0, 1, 0};
        // Taken before the corners are added, since indices count from the start of the mesh: the
        // second square starts at 4 and adds 4, 5, 6, 4, 6, 7.
        const uint32_t base = static_cast<uint32_t>(shadowMesh_.vertices.size());
        shadowMesh_.vertices.push_back({c + Vec3(-radius, 0, -radius), n, {0, 0}, col});
        shadowMesh_.vertices.push_back({c + Vec3(-radius, 0, radius), n, {0, 1}, col});
        shadowMesh_.vertices.push_back({c + Vec3(radius, 0, radius), n, {1, 1}, col});
        shadowMesh_.vertices.push_back({c + Vec3(radius, 0, -radius), n, {1, 0}, col});
        shadowMesh_.indices.insert(shadowMesh_.indices.end(),
                                   {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (shadowMesh_.indices.empty()) return;
    shadowMesh_.MarkChanged();
    DrawItem item;
    item.mesh = &shadowMesh_;
    item.material = shadowMaterial_.get();
    device_->Draw(item);
}

bool SceneRenderer::CoversScreen() const {
    if (!device_->drawsPixels()) return false;
    const Camera* first = nullptr;
    for (const Camera* c : Camera::allCameras()) {
        if (!c->isActiveAndEnabled() || c->targetTexture) continue;
        // Picks the camera Draw will put first on the screen: the lowest depth, and on a tie the
        // earlier in the list, as the stable sort there does.
        if (!first || c->depth < first->depth) first = c;
    }
    if (!first) return false;
    return first->clearFlags == CameraClearFlags::SolidColor || RenderScale::Get() < RenderScale::kMaximum;
}

void SceneRenderer::Draw() {
    device_->drawCalls = 0;
    device_->triangles = 0;
    std::vector<Camera*> cameras;
    const bool drawing = device_->drawsPixels();
    const int64_t frame = Time::frameCount();
    for (Camera* c : Camera::allCameras()) {
        if (!c->isActiveAndEnabled() || (!drawing && c->targetTexture)) continue;
        // A render texture is drawn once a game step: a window drawing more pictures than the
        // game steps (60 a second over steps of 1/30 s) would draw the same picture into it again.
        if (c->targetTexture) {
            // Both must match, so a camera given another texture within the same step still draws
            // into it.
            if (c->targetDrawnFrame_ == frame && c->targetDrawn_ == c->targetTexture.get()) continue;
            c->targetDrawnFrame_ = frame;
            c->targetDrawn_ = c->targetTexture.get();
        }
        cameras.push_back(c);
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (static_cast<bool>(a->targetTexture) != static_cast<bool>(b->targetTexture))
            return static_cast<bool>(a->targetTexture);
        return a->depth < b->depth;
    });
    const float scale = RenderScale::Get();
    RenderTexture* screenTarget = nullptr;
    if (drawing && scale < RenderScale::kMaximum) {
        // At a scale of 0.75, a 1920 by 1080 screen gives 1440 by 810.
        const int w = RenderScale::Scaled(Screen::width()), h = RenderScale::Scaled(Screen::height());
        if (!scaledScreen_ || scaledScreen_->width() != w || scaledScreen_->height() != h)
            scaledScreen_ = std::make_shared<RenderTexture>(w, h, "ScaledScreen");
        screenTarget = scaledScreen_.get();
    } else {
        scaledScreen_.reset();
    }
    bool onScreenTarget = false;
    for (Camera* c : cameras) {
        const bool toScreen = !c->targetTexture;
        // Only the first screen camera is told to clear the smaller picture; telling a later one
        // would wipe what is already drawn.
        Render(*c, screenTarget, toScreen && screenTarget && !onScreenTarget);
        onScreenTarget = onScreenTarget || toScreen;
    }
    // Without a screen camera nothing was drawn into the smaller picture this time, so it is not
    // stretched over the screen.
    if (screenTarget && onScreenTarget) device_->BlitToScreen(*screenTarget, Screen::width(), Screen::height());
    stats_.sceneWidth = !onScreenTarget ? 0 : screenTarget ? screenTarget->width() : Screen::width();
    stats_.sceneHeight = !onScreenTarget ? 0 : screenTarget ? screenTarget->height() : Screen::height();
    stats_.cameras = static_cast<int>(cameras.size());
    stats_.drawCalls = device_->drawCalls;
    stats_.triangles = device_->triangles;
    // Cleared only after the last camera, since each screen camera draws the same lines.
    DebugLines::Clear();
}

}  // namespace rezo

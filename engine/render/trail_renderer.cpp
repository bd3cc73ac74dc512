/*
 * Records where the object has been as timed world-space points, oldest at the front, and turns
 * them into a ribbon for each view. LateUpdate drops old points and then extends the trail;
 * Collect maps each point's age to a width and colour. Expiry also runs while emitting is off, so
 * a stopped trail still drains away.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/ribbon.h"

namespace rezo {
namespace {
MaterialRef DefaultTrailMaterial() {
    static MaterialRef m = MakeMaterial("Rezo/Particle", Color::white, "Trail-Default");
    return m;
}
}  // namespace

TrailRenderer::TrailRenderer() {
    castShadows = false;
    SetSharedMaterial(DefaultTrailMaterial());
}

// Points kept from before a disable would be joined to the new place by a long streak.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::AddPoint(const Vec3& position) { points_.push_back({position, Time::timeAsDouble()}); }

void TrailRenderer::Expire(double now) {
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    Expire(now);
    if (!emitting) return;
    const Vec3 p = transform().position();
    if (points_.size() >= 2) {
        // The newest point follows the object; a new one is laid once it has moved far enough.
        const Vec3 anchor = points_[points_.size() - 2].position;
        // Moving 0.04 a frame from 0 with a spacing of 0.1, the last point slides to 0.08; at 0.12
        // a new one is added and 0.08 stays as the next anchor.
        if (glm::distance(anchor, p) < minVertexDistance) {
            points_.back() = {p, now};
            return;
        }
    }
    points_.push_back({p, now});
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return {transform().position(), Vec3(0)};
    Bounds b{points_.front().position, Vec3(0)};
    for (const Point& p : points_) b.Encapsulate(p.position);
    b.extents += Vec3(std::max(startWidth, endWidth));
    return b;
}

void TrailRenderer::Collect(const RenderView& view, DrawList& list) {
    // A ribbon needs two points, and a positive time keeps the age division below valid.
    if (points_.size() < 2 || !view.Sees(bounds()) || time <= 0) return;
    const double now = Time::timeAsDouble();
    ribbon_.clear();
    // Newest first: the head of the trail has the start width and colour.
    for (size_t k = points_.size(); k-- > 0;) {
        // With time at 0.3, a point 0.15 seconds old has age 0.5, halfway between the start and
        // end values.
        const float age = static_cast<float>(std::clamp((now - points_[k].time) / time, 0.0, 1.0));
        const Color c{startColor.r + (endColor.r - startColor.r) * age,
                      startColor.g + (endColor.g - startColor.g) * age,
                      startColor.b + (endColor.b - startColor.b) * age,
                      startColor.a + (endColor.a - startColor.a) * age};
        ribbon_.push_back({points_[k].position, startWidth + (endWidth - startWidth) * age, c});
    }
    BuildRibbon(ribbon_, view, strip_);
    // The points are already in world space, hence the identity matrix.
    AddMesh(strip_, Mat4(1.0f), view, list);
}

}  // namespace rezo

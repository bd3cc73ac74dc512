#pragma once
// TrailRenderer: a fading ribbon left behind a moving object (bullets, sword swings). Points
// older than `time` seconds drop off; while `emitting` is false no new points are laid.

#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

#include <deque>
#include <vector>

namespace rezo {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 0.3f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Removes every point (a pooled bullet that reappears elsewhere).
    void Clear() { points_.clear(); }
    // Lays a point at `position` now, as if the object had been there (a streak that starts
    // where a jump began).
    void AddPoint(const Vec3& position);
    int positionCount() const { return static_cast<int>(points_.size()); }

    Bounds bounds() const override;
    void Collect(const RenderView& view, DrawList& list) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vec3 position;
        double time;
    };
    void Expire(double now);
    std::deque<Point> points_;
    std::vector<RibbonPoint> ribbon_;
    Mesh strip_;
};

}  // namespace rezo

#pragma once
// LineRenderer: a camera-facing strip through a list of points (lasers, electric arcs, aim
// guides), its width and colour running from start to end.

#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

#include <vector>

namespace rezo {

class LineRenderer : public Renderer {
public:
    LineRenderer();

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    // Points are in world space, or in the object's space when false.
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return positions_; }
    void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
    void SetColors(const Color& start, const Color& end) { startColor = start, endColor = end; }

    Bounds bounds() const override;
    void Collect(const RenderView& view, DrawList& list) override;

private:
    std::vector<Vec3> positions_;
    std::vector<RibbonPoint> points_;
    Mesh strip_;
};

}  // namespace rezo

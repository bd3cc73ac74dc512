#pragma once
// UiMesh: the triangles an interface element draws, in canvas units, textured from the
// interface atlas; UiDrawList: every canvas's meshes in drawing order, in screen pixels, which
// is all the drawing backend needs (and what tests look at without drawing).

#include "engine/math/types.h"

#include <cstdint>
#include <vector>

namespace rezo {

class Texture;

// A corner of an interface triangle: position, atlas coordinates, colour.
struct UiVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color color = Color::white;
};

// One element's triangles in its own space.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A quad from corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color (&colors)[4]);
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

// A run of the draw list's indices that sample one texture (null: the interface atlas).
struct UiBatch {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    const Texture* texture = nullptr;
    // Its triangles read only opaque white texels of the atlas: drawn in their vertex colours
    // without sampling (the same pixels, and sampling is most of what the interface costs).
    bool plain = false;
};

// Everything the interface draws this frame, in screen pixels, in drawing order. The batches
// cover the indices in order; a new one starts wherever the texture, or plainness, changes.
struct UiDrawList {
    std::vector<UiVertex> vertices;  // screen pixels, y up
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    int screenWidth = 0, screenHeight = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace rezo

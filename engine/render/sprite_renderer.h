#pragma once
// SpriteRenderer: a flat picture in the world (floor decals, icons over heads, sheets of faces):
// a rectangle of `size` on the object's xy plane (facing its -z), in `color` times the sprite's
// tint, textured by the material's "_MainTex" (offsets pick sheet cells). A billboard turns to
// face the camera.

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace rezo {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    SpriteRef sprite;
    Vec2 size{1, 1};
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    bool billboard = false;

    Bounds bounds() const override;
    void Collect(const RenderView& view, DrawList& list) override;

private:
    Mesh quad_;
};

}  // namespace rezo

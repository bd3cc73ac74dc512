/*
 * Draws one textured rectangle, rebuilt from the public fields on each visible Collect, so changes
 * to size, colour or flips need no notification. Culling comes first, then the quad is written
 * into quad_, and the model matrix comes from the object or, for a billboard, from the camera.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"

namespace rezo {
namespace {
MaterialRef DefaultSpriteMaterial() {
    static MaterialRef m = MakeMaterial("Rezo/Sprite", Color::white, "Sprite-Default");
    return m;
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
    castShadows = false;
    SetSharedMaterial(DefaultSpriteMaterial());
}

Bounds SpriteRenderer::bounds() const {
    const Vec3 s = transform().lossyScale();
    // A square's corner lies 0.707 of its side from the centre, so at positive scale 0.75 covers
    // every rotation, billboards included; a 2 by 1 sprite gets 1.5.
    const float r = std::max(size.x * s.x, size.y * s.y) * 0.75f;
    return {transform().position(), Vec3(r)};
}

void SpriteRenderer::Collect(const RenderView& view, DrawList& list) {
    if (!view.Sees(bounds())) return;
    Color c = color;
    if (sprite) {
        c = Color(c.r * sprite->tint.r, c.g * sprite->tint.g, c.b * sprite->tint.b, c.a * sprite->tint.a);
    }
    quad_.vertices.clear();
    quad_.indices.clear();
    const Vec2 h = size * 0.5f;
    const float u0 = flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = flipY ? 1.f : 0.f, v1 = 1 - v0;
    const Vec4 col = c.ToVec4();
    const Vec3 n{0, 0, -1};
    quad_.vertices = {{{-h.x, -h.y, 0}, n, {u0, v0}, col},
                      {{h.x, -h.y, 0}, n, {u1, v0}, col},
                      {{h.x, h.y, 0}, n, {u1, v1}, col},
                      {{-h.x, h.y, 0}, n, {u0, v1}, col}};
    quad_.indices = {0, 2, 1, 0, 3, 2};
    quad_.MarkChanged();
    Mat4 model = transform().localToWorldMatrix();
    if (billboard) {
        const Vec3 s = transform().lossyScale();
        Mat4 face(1.0f);
        // The camera's axes replace the object's rotation, while its position and world scale are
        // kept.
        face[0] = Vec4(view.right * s.x, 0);
        face[1] = Vec4(view.up * s.y, 0);
        face[2] = Vec4(view.forward * s.z, 0);
        face[3] = Vec4(transform().position(), 1);
        model = face;
    }
    AddMesh(quad_, model, view, list);
}

}  // namespace rezo

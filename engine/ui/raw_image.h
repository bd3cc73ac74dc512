#pragma once
// RawImage: an interface element that shows a whole texture (a picture made in code, or a render
// texture a camera draws into, such as a map), stretched over its rectangle. `uvRect` picks the
// part of the texture shown (x, y, width, height in 0..1, from the bottom-left). Drawn in its
// place among the other elements; without a texture it is a plain coloured rectangle.

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace rezo {

class RawImage : public Graphic {
public:
    TextureRef texture;
    Vec4 uvRect{0, 0, 1, 1};

    const Texture* mainTexture() const override { return texture.get(); }
    void PopulateMesh(UiMesh& mesh, UiAtlas& atlas, float pixelsPerUnit) override;
};

}  // namespace rezo

/*
 * Builds a single quad over the element's rectangle, coloured through the atlas's white texels
 * when no texture is set.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_atlas.h"

namespace rezo {

void RawImage::PopulateMesh(UiMesh& mesh, UiAtlas& atlas, float) {
    const RectTransform& r = rectTransform();
    if (!texture) {
        mesh.AddQuad(r.rectMin(), r.rectMax(), atlas.whiteUv(), atlas.whiteUv(), color);
        return;
    }
    // Corner plus size: (0.25, 0, 0.5, 1) shows u from 0.25 to 0.75.
    const Vec2 uvMin(uvRect.x, uvRect.y);
    mesh.AddQuad(r.rectMin(), r.rectMax(), uvMin, uvMin + Vec2(uvRect.z, uvRect.w), color);
}

}  // namespace rezo

#pragma once
// Graphic: an interface element that draws (an image, a text). It has a colour, can be hidden
// without deactivating its object, and, as a raycast target, receives pointer events for its
// object and the objects above it. Most graphics draw from the interface atlas; one that shows a
// texture of its own (a raw image) names it, and the draw list gives it a batch of its own.

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/ui/ui_mesh.h"

namespace rezo {

class RectTransform;
class Texture;
class UiAtlas;

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;
    bool enabled = true;
    // Multiplies the colour when drawn: a button's state tint, kept apart from the colour so
    // that fades and colour changes of the graphic stay its own.
    Color stateTint = Color::white;

    RectTransform& rectTransform() const;

    // The texture its triangles sample, or null for the interface atlas.
    virtual const Texture* mainTexture() const { return nullptr; }
    // The element's triangles in its own rectangle's space (about the pivot).
    virtual void PopulateMesh(UiMesh& mesh, UiAtlas& atlas, float pixelsPerUnit) = 0;
};

}  // namespace rezo

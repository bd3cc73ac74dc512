#pragma once
// UiRenderer: the drawing backend of the interface. It draws a finished draw list with the
// atlas over whatever the frame holds; batches that show a texture of their own (a raw image)
// sample it by the name the 3-D drawing backend gives it. The OpenGL one (engine/ui/gl/) is made when a drawing
// context is current during the frame's drawing; headless runs without one draw nothing.

#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_mesh.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rezo {

class Texture;

// The drawing context's name of a texture (uploaded or drawn into already), 0 when there is none.
using UiTextureNames = std::function<uint32_t(const Texture&)>;

// Draws a finished interface draw list.
class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    // Batches whose texture has no name (or with no `textures` at all) are not drawn.
    virtual void Render(const UiDrawList& list, UiAtlas& atlas, const UiTextureNames& textures) = 0;
    // False once the context it was made in is no longer the current one.
    virtual bool Valid() const = 0;
};

// An identity of the current drawing context, or null when none is current.
const void* CurrentUiDrawContext();
std::unique_ptr<UiRenderer> MakeUiRenderer();

}  // namespace rezo

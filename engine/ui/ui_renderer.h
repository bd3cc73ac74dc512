#pragma once
// UiRenderer: the drawing backend of the interface. It draws a finished draw list with the
// atlas over whatever the frame holds. The OpenGL one (engine/ui/gl/) is made when a drawing
// context is current during the frame's drawing; headless runs without one draw nothing.

#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_mesh.h"

#include <memory>

namespace rezo {

// Draws a finished interface draw list.
class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    virtual void Render(const UiDrawList& list, UiAtlas& atlas) = 0;
    // False once the context it was made in is no longer the current one.
    virtual bool Valid() const = 0;
};

// An identity of the current drawing context, or null when none is current.
const void* CurrentUiDrawContext();
std::unique_ptr<UiRenderer> MakeUiRenderer();

}  // namespace rezo

#pragma once
// MaterialMirror: keeps its object's renderer drawn with the materials and property block of
// another renderer, so a part built as its own renderer (a robot's arm) takes every look its
// body takes: effect materials, a flash on the body's own material copy, a dissolve level.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace rezo {

class MaterialMirror : public Behaviour {
public:
    // The renderer whose look is copied.
    Ref<Renderer> source;

    void LateUpdate() override;

private:
    Ref<Renderer> own_;
};

}  // namespace rezo

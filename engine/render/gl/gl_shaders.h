#pragma once
// The GLSL sources of the game's shaders (GL 3.3 core), one program per shader kind.

#include "engine/render/shader.h"

#include <string>

namespace rezo::gl {

// Variants: with a texture or without (a plain colour), with point lights or without.
std::string VertexSource(ShaderKind kind, bool pointLights);
std::string FragmentSource(ShaderKind kind, bool textured, bool pointLights);
std::string StretchVertexSource();
std::string StretchFragmentSource();
std::string LineVertexSource();
std::string LineFragmentSource();

}  // namespace rezo::gl

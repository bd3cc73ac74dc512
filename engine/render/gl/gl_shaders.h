#pragma once
// The GLSL sources of the game's shaders (GL 3.3 core), one program per shader kind.

#include "engine/render/shader.h"

#include <string>

namespace rezo::gl {

std::string VertexSource();
std::string FragmentSource(ShaderKind kind);
std::string LineVertexSource();
std::string LineFragmentSource();

}  // namespace rezo::gl

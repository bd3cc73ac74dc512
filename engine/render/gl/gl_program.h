#pragma once
// One shader program from its two GLSL sources (GL 3.3 core), for every OpenGL backend: the scene's
// and the interface's. A source that does not compile or link is logged as an error, naming
// `what` the program is for.

#include <string>

namespace rezo::gl {

unsigned int LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& what);

}  // namespace rezo::gl

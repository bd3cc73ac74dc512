/*
 * Builds a GL program by compiling both stages, linking them and logging the driver's message at
 * whichever step fails. A failure does not stop the sequence: the program name is still returned,
 * and the caller owns it.
 */
#include "engine/render/gl/gl_program.h"

#include "engine/core/log.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace rezo::gl {
namespace {

using InfoLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// Logs what the driver says about `id` when `ok` is false.
void LogUnless(GLint ok, GLuint id, InfoLog infoLog, const std::string& problem) {
    if (ok) return;
    // A longer message is cut to fit and still ends in a null.
    char log[2048];
    infoLog(id, sizeof log, nullptr, log);
    Log::Error(problem + ": " + log);
}

GLuint Compile(GLenum type, const std::string& source, const std::string& what) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    LogUnless(ok, s, glGetShaderInfoLog, what + " does not compile");
    return s;
}

}  // namespace

unsigned int LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& what) {
    const GLuint p = glCreateProgram();
    const GLuint v = Compile(GL_VERTEX_SHADER, vertexSource, what);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    LogUnless(ok, p, glGetProgramInfoLog, what + " does not link");
    // Deleting an attached shader only marks it; the driver frees it once the program goes, so the
    // program is all a caller has to delete.
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

}  // namespace rezo::gl

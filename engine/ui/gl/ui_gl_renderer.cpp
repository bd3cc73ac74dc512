// The interface's OpenGL 3.3 core backend: one shader (and a plain one for batches that read only
// opaque white texels), one streamed vertex and index buffer,
// and the interface atlas as one texture, drawn over the frame with alpha blending and no depth
// test: one draw per batch of the list (a single one unless raw images show textures of their own).
#include "engine/core/log.h"
#include "engine/render/gl/gl_program.h"
#include "engine/ui/ui_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include "engine/platform/sdl/sdl_library.h"

#include <EGL/egl.h>
#include <cstdint>
#include <string>
#include <vector>

namespace rezo {
namespace {

// Maps pixels to clip space: on a screen 1920 wide, x = 0 goes to -1, 960 to 0 and 1920 to 1.
// Nothing is flipped, so y = 0 is the bottom edge.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Multiplies the atlas texel by the vertex colour, so a plain coloured area has to sample a white
// texel.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// For batches that read only opaque white texels: the same colour without the sample.
const char* kPlainFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

class GlUiRenderer final : public UiRenderer {
public:
    GlUiRenderer() : context_(CurrentUiDrawContext()) {
        program_ = Link(kFragmentShader);
        plainProgram_ = Link(kPlainFragmentShader);
        screenUniform_ = glGetUniformLocation(program_, "uScreen");
        plainScreenUniform_ = glGetUniformLocation(plainProgram_, "uScreen");
        atlasUniform_ = glGetUniformLocation(program_, "uAtlas");

        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);

        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    ~GlUiRenderer() override {
        // The context may already be gone at shutdown; then its objects went with it.
        if (!Valid()) return;
        glDeleteTextures(1, &texture_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
        glDeleteProgram(plainProgram_);
    }

    static GLuint Link(const char* fragmentSource) {
        return gl::LinkProgram(kVertexShader, fragmentSource, "interface shader");
    }

    // GL names mean something only in their own context, so a match is required before they are
    // used or deleted. A renderer made with no context is never valid.
    bool Valid() const override { return context_ && CurrentUiDrawContext() == context_; }

    void Render(const UiDrawList& list, UiAtlas& atlas, const UiTextureNames& textures) override {
        if (list.indices.empty()) return;
        // Other textures' names first, before this backend's state is set: asking for one may
        // upload it or make a render texture's target.
        names_.clear();
        for (const UiBatch& batch : list.batches) {
            GLuint name = texture_;
            if (batch.texture) name = textures ? static_cast<GLuint>(textures(*batch.texture)) : 0;
            names_.push_back(name);
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        int first = 0, end = 0;
        atlas.TakeChangedRows(first, end);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (!allocated_) {
            // The first upload sends it all; later ones only the rows that changed.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.size(), atlas.size(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         atlas.pixels().data());
            allocated_ = true;
        } else if (end > first) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas.size(), end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                            atlas.pixels().data() + static_cast<size_t>(first) * atlas.size() * 4);
        }
        glViewport(0, 0, list.screenWidth, list.screenHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(plainProgram_);
        glUniform2f(plainScreenUniform_, static_cast<float>(list.screenWidth),
                    static_cast<float>(list.screenHeight));
        glUseProgram(program_);
        glUniform2f(screenUniform_, static_cast<float>(list.screenWidth),
                    static_cast<float>(list.screenHeight));
        glUniform1i(atlasUniform_, 0);
        GLuint inUse = program_;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                     list.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        if (list.batches.empty()) {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        for (size_t i = 0; i < list.batches.size(); ++i) {
            const UiBatch& batch = list.batches[i];
            if (!names_[i] || batch.indexCount == 0) continue;
            const GLuint program = batch.plain ? plainProgram_ : program_;
            if (program != inUse) {
                glUseProgram(program);
                inUse = program;
            }
            glBindTexture(GL_TEXTURE_2D, names_[i]);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        }
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }

private:
    const void* context_;
    GLuint program_ = 0, plainProgram_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    GLint screenUniform_ = -1, plainScreenUniform_ = -1, atlasUniform_ = -1;
    bool allocated_ = false;
    std::vector<GLuint> names_;  // each batch's texture this frame
};

}  // namespace

const void* CurrentUiDrawContext() {
    // SDL is asked for its context only once its video part is running; otherwise, or if it has
    // none, EGL is asked directly.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_GLContext c = SDL_GL_GetCurrentContext()) return c;
    }
    // An offscreen context made directly through EGL (headless pictures).
    if (EGLContext c = eglGetCurrentContext(); c != EGL_NO_CONTEXT) return c;
    return nullptr;
}

// The constructor makes GL calls at once, so a context must be current on the calling thread.
std::unique_ptr<UiRenderer> MakeUiRenderer() { return std::make_unique<GlUiRenderer>(); }

}  // namespace rezo

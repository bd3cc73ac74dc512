// The OpenGL 3.3 core drawing backend: compiles the game's shaders, keeps meshes and textures on
// the GPU (uploaded again when their version changes, dropped when unused for a while), draws
// render-texture targets through framebuffer objects, and reads the screen back.
#include "engine/core/log.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstddef>
#include <unordered_map>

namespace rezo {
namespace {

constexpr int kShaderKinds = 9;
// Each kind in four variants: textured or not, with point lights or not.
constexpr int kVariants = kShaderKinds * 4;
// Measured against frame_count_, which EndPass advances, so the unit is finished passes. Evict
// runs on multiples of 60, so an idle mesh goes 181 to 240 passes after its last use: one last
// used at 59 goes at 240, one last used at 60 stays until 300.
constexpr uint64_t kEvictAfterFrames = 180;

GLuint Link(const std::string& vs, const std::string& fs) { return gl::LinkProgram(vs, fs, "shader"); }

// A linked variant with its uniform locations looked up once. A name the linker did not keep has
// location -1, which glUniform calls ignore, so the same setters serve each shader kind. The
// locations have no value until MakeProgram fills them.
struct Program {
    GLuint id = 0;
    GLint model, viewProj, normalMat, mainTexST, cameraPos, sunDir, sunColor, ambSky, ambGround, pointPos,
        pointColor, pointCount, fogColor, fog, time, color, mainTex, emission, gloss, fresnel, rimColor,
        level, edgeColor, edgeWidth, noiseScale, range, secondColor, shape;
    // Passes count from 1, so the initial 0 makes a new program load its frame uniforms on first
    // use.
    uint64_t frameSet = 0;  // the frame uniforms were last set for this pass
};

// GPU copy of one mesh, found by mesh id. A zero vao means the GL objects do not exist yet;
// version is that of the data last uploaded.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
};

// Serves both plain images and render targets. Only Target fills fbo, depth, width and height; for
// a plain image they stay zero, and version tracks its pixels instead.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    GLuint fbo = 0, depth = 0;
    int width = 0, height = 0;
};

// Property ids resolved once, when the device is built, so a draw looks properties up by integer
// rather than by name.
struct Props {
    int color = PropertyToID("_Color"), mainTex = PropertyToID("_MainTex"),
        emission = PropertyToID("_EmissionColor"), gloss = PropertyToID("_Glossiness"),
        fresnel = PropertyToID("_FresnelPower"), rimColor = PropertyToID("_RimColor"),
        level = PropertyToID("_Level"), edgeColor = PropertyToID("_EdgeColor"),
        edgeWidth = PropertyToID("_EdgeWidth"), noiseScale = PropertyToID("_NoiseScale"),
        range = PropertyToID("_Range"), secondColor = PropertyToID("_SecondColor"),
        shape = PropertyToID("_Shape");
};

// Draws in passes: BeginPass, SetFrame, then Draw and DrawLines, then EndPass. current_, blend_
// and cull_ mirror the GL state so that repeated settings can be skipped; code that changes that
// state directly must update the mirror or put the state back, or later draws will skip a change
// they need. GPU copies are made on first use and kept by resource id.
class GlRenderDevice final : public RenderDevice {
public:
    // Makes GL calls, so a context must already be current. The white texel is bound wherever a
    // material has no image. The line array gets its vertex layout later, in DrawLines.
    GlRenderDevice() {
        lineProgram_ = Link(gl::LineVertexSource(), gl::LineFragmentSource());
        lineViewProj_ = glGetUniformLocation(lineProgram_, "uViewProj");
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenVertexArrays(1, &lineVao_);
        glGenBuffers(1, &lineVbo_);
    }

    // Needs the same context current. The programs and the stretch objects are made on demand, so
    // they may still be zero here.
    ~GlRenderDevice() override {
        for (auto& p : programs_) {
            if (p.id) glDeleteProgram(p.id);
        }
        glDeleteProgram(lineProgram_);
        if (stretchProgram_) glDeleteProgram(stretchProgram_);
        if (stretchVao_) glDeleteVertexArrays(1, &stretchVao_);
        for (auto& [id, m] : meshes_) FreeMesh(m);
        for (auto& [id, t] : textures_) FreeTexture(t);
        glDeleteTextures(1, &white_);
        glDeleteVertexArrays(1, &lineVao_);
        glDeleteBuffers(1, &lineVbo_);
    }

    void BeginPass(const RenderTexture* target, int width, int height, const Color* clear,
                   bool clearDepth) override {
        // A new pass number makes the frame uniforms of every program stale, so each reloads them
        // at its first draw in this pass.
        ++pass_;
        target_ = target != nullptr;
        if (target) {
            GpuTexture& t = Target(*target);
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
        }
        glViewport(0, 0, width, height);
        GLbitfield bits = 0;
        if (clear) {
            glClearColor(clear->r, clear->g, clear->b, clear->a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (clearDepth) {
            // glClear obeys the depth mask: with depth writes off, the depth buffer would keep its
            // old contents.
            glDepthMask(GL_TRUE);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (bits) glClear(bits);
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so an extra material that draws the same submesh again shows over
        // the first.
        glDepthFunc(GL_LEQUAL);
        // Triangles that run clockwise on screen are the front faces; culling in Draw depends on
        // it.
        glFrontFace(GL_CW);
        glDisable(GL_CULL_FACE);
        cull_ = false;
        current_ = nullptr;
    }

    // Call it before the pass's first Draw: a program that has already loaded its frame uniforms
    // in this pass will not read them again. DrawLines reads the view-projection afresh each time.
    void SetFrame(const FrameUniforms& f) override { frame_ = f; }

    void Draw(const DrawItem& item) override {
        if (!item.mesh || !item.material) return;
        const SubMesh sub = item.mesh->GetSubMesh(item.submesh);
        if (sub.indexCount == 0) return;
        const Shader& shader = item.material->shader();
        const MaterialProperty* tex = Prop(*item.material, item.block, ids_.mainTex);
        // An entry in the block hides the material's whole entry, so a block entry without an
        // image makes the item untextured even if the material has one.
        const bool textured = tex && tex->texture;
        // Only lit kinds add point lights; the rest never read them.
        const int lights = shader.lit() ? PickLights(item) : 0;
        // The light count takes part in the choice of variant, so an item out of reach of every
        // light gets the variant built without them.
        Program& p = ProgramFor(shader.kind(), textured, lights > 0);
        // programs_ is a fixed array, so its addresses never move and comparing pointers is
        // enough. The program must be bound before any uniform below is set, because glUniform
        // writes to the bound one.
        if (current_ != &p) {
            glUseProgram(p.id);
            current_ = &p;
        }
        if (p.frameSet != pass_) SetFrameUniforms(p);
        SetBlend(shader.blend());
        // Back faces of an opaque solid are always hidden behind its front; a mirroring transform
        // turns the winding over, and a dissolve shows the inside through its holes.
        const bool solidKind = shader.kind() == ShaderKind::Lit || shader.kind() == ShaderKind::Unlit;
        // A scale of (-1, 1, 1) has determinant -1: its front faces would wind the other way and
        // be culled, so such items are drawn with both sides.
        const bool cull = item.mesh->closed && solidKind && glm::determinant(glm::mat3(item.model)) > 0;
        if (cull != cull_) {
            cull_ = cull;
            if (cull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        SetMaterialUniforms(p, *item.material, item.block);
        if (lights > 0) {
            glUniform4fv(p.pointPos, lights, &drawLightPos_[0][0]);
            glUniform4fv(p.pointColor, lights, &drawLightColor_[0][0]);
        }
        glUniform1i(p.pointCount, lights);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model[0][0]);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // with scale (2, 1, 1) the x part of a normal is multiplied by 0.5, not 2.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, &nm[0][0]);
        // Upload may bind buffers and a vertex array of its own, so the array to draw from is
        // bound after it.
        GpuMesh& m = Upload(*item.mesh);
        glBindVertexArray(m.vao);
        // The last argument is an offset in bytes into the bound index buffer: firstIndex 300
        // becomes 300 * 4 = 1200.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.firstIndex) * sizeof(uint32_t)));
        ++drawCalls;
        triangles += sub.indexCount / 3;
    }

    void DrawLines(const std::vector<DebugLine>& lines) override {
        // Two vertices for each segment, in the same Vertex format as meshes so that SetLayout
        // serves both; the normal and uv are filler.
        std::vector<Vertex> verts;
        verts.reserve(lines.size() * 2);
        for (const DebugLine& l : lines) {
            verts.push_back({l.from, {0, 1, 0}, {0, 0}, l.color.ToVec4()});
            verts.push_back({l.to, {0, 1, 0}, {0, 0}, l.color.ToVec4()});
        }
        glUseProgram(lineProgram_);
        // Forgetting the current program makes the next Draw bind its own again instead of drawing
        // with the line program.
        current_ = nullptr;
        glUniformMatrix4fv(lineViewProj_, 1, GL_FALSE, &frame_.viewProjection[0][0]);
        // Alpha mode also turns depth writes off: lines are hidden by nearer surfaces but hide
        // nothing drawn after them.
        SetBlend(BlendMode::Alpha);
        glBindVertexArray(lineVao_);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                     GL_STREAM_DRAW);
        // The attribute pointers capture whichever buffer is bound to GL_ARRAY_BUFFER, so lineVbo_
        // has to be bound first.
        SetLayout();
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size()));
        ++drawCalls;
    }

    void EndPass() override {
        // Hand the pass to the rasteriser now rather than at the frame's read-back or swap: the
        // software rasteriser starts shading it while the interface is built. (Left to the
        // read-back, an offscreen context's frame cost several times as much rasteriser time.)
        if (!target_) glFlush();
        // From here GL state and its mirrors go back to their defaults together. Code that draws
        // between passes then starts from a known state, and the next pass finds the mirrors true.
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        cull_ = false;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        blend_ = BlendMode::Opaque;
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
        glUseProgram(0);
        current_ = nullptr;
        // This is the clock for lastUsed and eviction. It moves once for each pass, including
        // passes into render textures.
        ++frame_count_;
        if (frame_count_ % 60 == 0) Evict();
    }

    // Meant for use between passes: it switches blending and culling off without touching the
    // mirrors, which EndPass has already set to match.
    void BlitToScreen(const RenderTexture& source, int width, int height) override {
        GpuTexture& t = Target(source);
        // Drawn as two textured triangles rather than blitted: the software rasteriser's blit of a
        // scaled picture costs it more than a plain textured draw.
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        if (!stretchProgram_) {
            stretchProgram_ = gl::LinkProgram(gl::StretchVertexSource(), gl::StretchFragmentSource(), "stretch shader");
            glUseProgram(stretchProgram_);
            glUniform1i(glGetUniformLocation(stretchProgram_, "uPicture"), 0);
            // The array stays empty. A core profile refuses to draw with no vertex array bound,
            // even when no attribute is read.
            glGenVertexArrays(1, &stretchVao_);
        }
        glUseProgram(stretchProgram_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glBindVertexArray(stretchVao_);
        // No vertex buffer feeds these six vertices, so the vertex shader has to work out the
        // corners itself.
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        glUseProgram(0);
        glEnable(GL_DEPTH_TEST);
        // As a pass to the screen: the rasteriser starts on it while the interface is built.
        glFlush();
    }

    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override {
        // Four bytes a pixel, so 640 by 480 takes 1,228,800 bytes. GL returns rows from the bottom
        // up, so the first row in the buffer is the lowest on screen.
        rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return glGetError() == GL_NO_ERROR;
    }

    bool drawsPixels() const override { return true; }

    // Uploads the image or creates the target if needed. The name holds only while the cached
    // entry does: a resized target or an evicted texture gets a new one, so ask again rather than
    // store it.
    uint32_t NativeTexture(const Texture& tex) override {
        const GLuint name = Bind(tex);
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);  // a new target binds its own
        return name;
    }

private:
    Program& ProgramFor(ShaderKind kind, bool textured, bool lights) {
        // Kind, then textured, then lights: kind 3, textured and unlit by points, is slot 3 * 4 +
        // 2 + 0 = 14. The last kind, 8, with both ends at 35, so a new kind needs kShaderKinds
        // raised.
        Program& p = programs_[static_cast<size_t>(static_cast<int>(kind) * 4 + (textured ? 2 : 0) +
                                                   (lights ? 1 : 0))];
        // Built at first use. A program that fails to link still has a name, so it is not rebuilt
        // and logged again on later draws.
        if (!p.id) p = MakeProgram(kind, textured, lights);
        return p;
    }

    // The point lights whose reach touches the item's bounds, nearest first (at most four).
    int PickLights(const DrawItem& item) {
        if (frame_.pointCount == 0) return 0;
        const Bounds& b = item.mesh->bounds();
        // Stands a sphere in for the item: the box centre in world space, with the half-diagonal
        // of the box after scaling as radius. The length of each matrix column is the scale along
        // that axis. Extents (1, 2, 2) at scale 1 give a radius of 3.
        const Vec3 centre = Vec3(item.model * Vec4(b.center, 1));
        const glm::mat3 m(item.model);
        const float radius =
            glm::length(Vec3(glm::length(m[0]) * b.extents.x, glm::length(m[1]) * b.extents.y,
                             glm::length(m[2]) * b.extents.z));
        int n = 0;
        // Takes lights in the order of the frame's list and stops at four, the size of the draw
        // arrays; when more are in reach, that order decides which are used.
        for (int i = 0; i < frame_.pointCount && n < 4; ++i) {
            const Vec4& l = frame_.pointPositions[i];
            // w is the light's reach: with reach 5 and radius 3, the light counts at any distance
            // below 8.
            if (glm::distance(Vec3(l), centre) >= l.w + radius) continue;
            drawLightPos_[n] = l;
            drawLightColor_[n] = frame_.pointColors[i];
            ++n;
        }
        return n;
    }

    Program MakeProgram(ShaderKind kind, bool textured, bool lights) {
        Program p;
        p.id = Link(gl::VertexSource(kind, lights), gl::FragmentSource(kind, textured, lights));
        auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.model = u("uModel"), p.viewProj = u("uViewProj"), p.normalMat = u("uNormalMat"),
        p.mainTexST = u("uMainTexST");
        p.cameraPos = u("uCameraPos"), p.sunDir = u("uSunDir"), p.sunColor = u("uSunColor"),
        p.ambSky = u("uAmbSky");
        p.ambGround = u("uAmbGround"), p.pointPos = u("uPointPos"), p.pointColor = u("uPointColor");
        p.pointCount = u("uPointCount"), p.fogColor = u("uFogColor"), p.fog = u("uFog"), p.time = u("uTime");
        p.color = u("uColor"), p.mainTex = u("uMainTex"), p.emission = u("uEmission"), p.gloss = u("uGloss");
        p.fresnel = u("uFresnelPower"), p.rimColor = u("uRimColor"), p.level = u("uLevel"),
        p.edgeColor = u("uEdgeColor");
        p.edgeWidth = u("uEdgeWidth"), p.noiseScale = u("uNoiseScale"), p.range = u("uRange");
        p.secondColor = u("uSecondColor"), p.shape = u("uShape");
        // The sampler is tied to texture unit 0 once, here, since a program keeps its uniform
        // values. No program stays bound afterwards; Draw binds the new one because current_
        // cannot point to it yet.
        glUseProgram(p.id);
        glUniform1i(p.mainTex, 0);
        glUseProgram(0);
        return p;
    }

    // The program must already be bound. Marking it with pass_ at the end limits this to once per
    // program and pass.
    void SetFrameUniforms(Program& p) {
        const FrameUniforms& f = frame_;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &f.viewProjection[0][0]);
        glUniform3f(p.cameraPos, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
        // Normalizing a zero vector would divide by zero, so a sun without direction shines
        // straight down.
        const Vec3 sun =
            glm::length(f.sunDirection) > 1e-6f ? glm::normalize(f.sunDirection) : Vec3(0, -1, 0);
        glUniform3f(p.sunDir, sun.x, sun.y, sun.z);
        glUniform3f(p.sunColor, f.sunColor.r, f.sunColor.g, f.sunColor.b);
        glUniform3f(p.ambSky, f.ambientSky.r, f.ambientSky.g, f.ambientSky.b);
        glUniform3f(p.ambGround, f.ambientGround.r, f.ambientGround.g, f.ambientGround.b);
        glUniform3f(p.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
        // The third component is the switch for fog, 1 or 0, packed beside its start and end.
        glUniform3f(p.fog, f.fogStart, f.fogEnd, f.fog ? 1.0f : 0.0f);
        glUniform1f(p.time, f.time);
        p.frameSet = pass_;
    }

    // A property from the block if it has it, else from the material.
    const MaterialProperty* Prop(const Material& m, const MaterialProperties* block, int id) {
        // The block wins entry by entry: a property it holds replaces the material's completely,
        // and the rest fall through.
        if (block) {
            if (const MaterialProperty* b = block->Find(id)) return b;
        }
        return m.properties().Find(id);
    }
    // Scalars are kept in the x of the property's vector. The fallback applies only when neither
    // block nor material has the property; a stored zero is used as it is.
    float F(const Material& m, const MaterialProperties* b, int id, float fallback) {
        const MaterialProperty* p = Prop(m, b, id);
        return p ? p->value.x : fallback;
    }
    Vec4 C(const Material& m, const MaterialProperties* b, int id, const Vec4& fallback) {
        const MaterialProperty* p = Prop(m, b, id);
        return p ? p->value : fallback;
    }

    // Writes every material uniform for each item, falling back to a default where a property is
    // absent. Programs keep their values between draws, so a uniform left out here would carry
    // over from the item drawn before.
    void SetMaterialUniforms(Program& p, const Material& m, const MaterialProperties* b) {
        const Vec4 color = C(m, b, ids_.color, Vec4(1));
        glUniform4f(p.color, color.x, color.y, color.z, color.w);
        const MaterialProperty* tex = Prop(m, b, ids_.mainTex);
        // Offsets and scales live on the material's texture entry even when a block swaps the image.
        const MaterialProperty* st = m.properties().Find(ids_.mainTex);
        // Packed as scale in xy and offset in zw; without a texture entry the uv pass through
        // unchanged.
        const Vec2 scale = st ? st->scale : Vec2(1), offset = st ? st->offset : Vec2(0);
        glUniform4f(p.mainTexST, scale.x, scale.y, offset.x, offset.y);
        // Unit 0 is selected first because Bind may itself bind and upload a texture, and that
        // must happen on the unit the sampler reads.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex && tex->texture ? Bind(*tex->texture) : white_);
        const Vec4 e = C(m, b, ids_.emission, Vec4(0));
        glUniform4f(p.emission, e.x, e.y, e.z, e.w);
        glUniform1f(p.gloss, F(m, b, ids_.gloss, 0.3f));
        glUniform1f(p.fresnel, F(m, b, ids_.fresnel, 0.0f));
        const Vec4 rim = C(m, b, ids_.rimColor, Vec4(1, 0.35f, 0.25f, 1));
        glUniform4f(p.rimColor, rim.x, rim.y, rim.z, rim.w);
        glUniform1f(p.level, F(m, b, ids_.level, 0.0f));
        const Vec4 edge = C(m, b, ids_.edgeColor, Vec4(1, 0.45f, 0.1f, 1));
        glUniform4f(p.edgeColor, edge.x, edge.y, edge.z, edge.w);
        glUniform1f(p.edgeWidth, F(m, b, ids_.edgeWidth, 0.08f));
        glUniform1f(p.noiseScale, F(m, b, ids_.noiseScale, 3.0f));
        glUniform1f(p.range, F(m, b, ids_.range, 0.5f));
        const Vec4 second = C(m, b, ids_.secondColor, Vec4(0.2f, 0.9f, 1.0f, 1));
        glUniform4f(p.secondColor, second.x, second.y, second.z, second.w);
        glUniform1f(p.shape, F(m, b, ids_.shape, 0.0f));
    }

    // Sets blending and depth writes as a pair. Opaque items write depth; the two blended modes
    // only test it, so they do not block what is drawn behind them later.
    void SetBlend(BlendMode mode) {
        if (mode == blend_) return;
        blend_ = mode;
        switch (mode) {
            case BlendMode::Opaque:
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own factors so that an opaque background stays opaque: source
                // alpha 0.25 over 1 gives 0.25 + 0.75 * 1 = 1, where the colour factors would give
                // 0.0625 + 0.75 = 0.8125.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds the shader's colour in full; its alpha does not dim it.
                glBlendFunc(GL_ONE, GL_ONE);
                glDepthMask(GL_FALSE);
                break;
        }
    }

    // Describes Vertex to the bound vertex array, reading from the buffer bound to
    // GL_ARRAY_BUFFER, so both must be bound before the call. Slots 0 to 3 are position, normal,
    // uv and colour, and the vertex shaders' inputs have to agree with them.
    static void SetLayout() {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
    }

    GpuMesh& Upload(const Mesh& mesh) {
        // Creates an empty entry for an id not seen before. References into an unordered_map
        // survive later insertions, so the returned one stays good until the entry is erased.
        GpuMesh& m = meshes_[mesh.id()];
        m.lastUsed = frame_count_;
        if (!m.vao) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            SetLayout();
            // The index buffer binding is stored in the vertex array, so it is made while that
            // array is bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        }
        if (m.version != mesh.version()) {
            // Without this, binding the index buffer below would change whichever mesh's array was
            // bound last.
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            // glBufferData replaces the whole store, so a mesh may grow or shrink between
            // versions.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                         mesh.vertices.data(), GL_DYNAMIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                         GL_DYNAMIC_DRAW);
            m.version = mesh.version();
        }
        return m;
    }

    GpuTexture& Target(const RenderTexture& rt) {
        GpuTexture& t = textures_[rt.id()];
        t.lastUsed = frame_count_;
        // Reuses the target while its size holds. A change of size frees the old objects and
        // builds new ones, and the old picture is lost.
        if (t.fbo && t.width == rt.width() && t.height == rt.height()) return t;
        FreeTexture(t);
        t.width = rt.width();
        t.height = rt.height();
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        // Null data reserves storage only; the contents are undefined until a pass clears or draws
        // them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // There is one mip level, and GL's default minifying filter expects a full chain; without
        // a plain filter the texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Depth is needed for testing while drawing but is not sampled, so a renderbuffer is
        // enough.
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        glGenFramebuffers(1, &t.fbo);
        // A newly built framebuffer stays bound on return. BeginPass, BlitToScreen and
        // NativeTexture each bind the one they want afterwards.
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("render texture target is incomplete");
        return t;
    }

    GLuint Bind(const Texture& tex) {
        // A render target is returned without being bound, while a plain image is left bound.
        // Callers that need the binding should bind the returned name themselves.
        if (tex.isRenderTarget()) return Target(static_cast<const RenderTexture&>(tex)).id;
        GpuTexture& t = textures_[tex.id()];
        t.lastUsed = frame_count_;
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        // Pixels, filter and wrap are all applied together here, when the texture's version
        // differs from the one uploaded.
        if (t.version != tex.version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex.pixels().data());
            const bool point = tex.filter == TextureFilter::Point;
            // Point filtering rules mipmaps out, even when the texture asks for them.
            const bool mipmaps = !point && tex.mipmaps;
            if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
            // With mipmaps, the nearest level is chosen and smoothed within, with no blend between
            // levels.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            point ? GL_NEAREST : mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
            const GLint wrap = tex.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            t.version = tex.version();
        }
        return t.id;
    }

    void FreeMesh(GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        // Clearing the names and version makes the entry look new, so the next use builds it
        // again.
        m = {};
    }
    void FreeTexture(GpuTexture& t) {
        if (t.id) glDeleteTextures(1, &t.id);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t = {};
    }

    // Meshes and textures unused for a while have most likely been freed by their owners.
    void Evict() {
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            // lastUsed is copied from frame_count_, which only grows, so this unsigned difference
            // cannot wrap. A mesh evicted while its owner still has it is simply uploaded again at
            // its next draw.
            if (frame_count_ - it->second.lastUsed > kEvictAfterFrames) {
                FreeMesh(it->second);
                // erase returns the next entry, so the loop steps forward itself only when it
                // keeps one.
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (frame_count_ - it->second.lastUsed > kEvictAfterFrames) {
                FreeTexture(it->second);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::array<Program, kVariants> programs_;
    // Scratch space: PickLights fills the first entries and the same Draw sends them on, so they
    // mean nothing between items.
    Vec4 drawLightPos_[4]{};
    Vec4 drawLightColor_[4]{};
    Program* current_ = nullptr;
    GLuint lineProgram_ = 0, lineVao_ = 0, lineVbo_ = 0;
    GLint lineViewProj_ = -1;
    GLuint white_ = 0;
    GLuint stretchProgram_ = 0, stretchVao_ = 0;
    // Stays 0, the context's default framebuffer.
    GLuint screenFbo_ = 0;
    FrameUniforms frame_;
    BlendMode blend_ = BlendMode::Opaque;
    bool cull_ = false;
    bool target_ = false;  // this pass draws into a render texture
    uint64_t pass_ = 0;
    uint64_t frame_count_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    Props ids_;
};

}  // namespace

// The context must be current on the calling thread before this, as the constructor makes GL calls
// at once.
std::unique_ptr<RenderDevice> MakeGlRenderDevice() { return std::make_unique<GlRenderDevice>(); }

}  // namespace rezo

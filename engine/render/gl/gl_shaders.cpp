/*
 * Builds the GLSL 3.30 text for every mesh shader kind by putting a version line and feature
 * defines in front of fixed bodies. The mesh vertex stage works out sun, sky, rim light and fog
 * per vertex, and the fragment stage combines those varyings with the texture and, in variants
 * that ask for it, point lights per pixel. Both stages consult FoldsLight, so they must be built
 * with the same kind and pointLights value to agree on what the varyings hold. The stretch and
 * line pairs are complete sources of their own and take no defines.
 */
#include "engine/render/gl/gl_shaders.h"

namespace rezo::gl {
namespace {

// highp everywhere: llvmpipe loses depth precision with mediump.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uMainTexST;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform float uGloss;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform vec4 uColor;
uniform vec4 uEmission;
out float vFog;
out vec4 vMul;
out vec3 vAdd;
out vec3 vDiffuse;
out vec3 vSpecular;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vRawUv;
out vec4 vColor;
out vec3 vLocal;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vRawUv = aUv;
    vColor = aColor;
    vLocal = aPos;
    // The sun, the sky and the rim are lit per vertex: the software rasteriser shades every
    // pixel of a 1280x720 frame, and these change slowly over the game's low-poly surfaces.
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - w.xyz);
    vec3 l = -uSunDir;
    float wrap = max((dot(n, l) + 0.25) * 0.8, 0.0);
    vDiffuse = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5) + uSunColor * wrap;
    float s = max(dot(n, normalize(l + v)), 0.0);
    float s2 = s * s;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    float s32 = s8 * s8 * s8 * s8;
    float edge = 1.0 - max(dot(n, v), 0.0);
    vSpecular = uSunColor * (s32 * s8 * uGloss) + uAmbSky * (edge * edge * edge * 0.18);
    vFog = uFog.z < 0.5 ? 0.0 : clamp((distance(uCameraPos, w.xyz) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    // Without point lights a lit or unlit pixel is texture * vMul + vAdd: the colours, the light,
    // the emission and the fog are folded here, so the pixel reads two varyings instead of five.
    float keep = 1.0 - vFog;
    vec4 tint = uColor * aColor;
#if defined(FOLD_LIT)
    vMul = vec4(tint.rgb * vDiffuse * keep, tint.a);
    vAdd = (vSpecular + uEmission.rgb) * keep + uFogColor * vFog;
#else
    vMul = vec4(tint.rgb * keep, tint.a);
    vAdd = uFogColor * vFog;
#endif
    gl_Position = uViewProj * w;
}
)";

// Shared head of every mesh fragment shader. Its inputs must match the vertex outputs by name and
// type, and a uniform declared in both stages needs the same type or the program fails to link.
// Point light fades with the square of the remaining range: at distance 5 of range 10 the factor
// is 0.5 * 0.5 = 0.25, and a surface facing away still gets 0.2 of that. Soft reads vRawUv, so
// texture tiling and offset never move the fade; halfway from centre to rim a round dot gives 0.5,
// a strip 0.75.
const char* kCommon = R"(
in float vFog;
in vec4 vMul;
in vec3 vAdd;
in vec3 vDiffuse;
in vec3 vSpecular;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vRawUv;
in vec4 vColor;
in vec3 vLocal;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec4 uPointPos[4];
uniform vec4 uPointColor[4];
uniform int uPointCount;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform float uTime;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uEmission;
uniform float uGloss;
uniform float uFresnelPower;
uniform vec4 uRimColor;
uniform float uLevel;
uniform vec4 uEdgeColor;
uniform float uEdgeWidth;
uniform float uNoiseScale;
uniform float uRange;
uniform vec4 uSecondColor;
uniform float uShape;

// Per pixel only the point lights (bullets, fires, portals) are added to the vertex lighting.
vec3 Lighting(vec3 albedo, vec3 n, vec3 p) {
    vec3 c = albedo * vDiffuse + vSpecular;
#ifdef POINT_LIGHTS
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPos[i].xyz - p;
        float dist = max(length(d), 0.0001);
        float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        att *= att;
        c += uPointColor[i].rgb * albedo * (max(dot(n, d) / dist, 0.0) * 0.8 + 0.2) * att;
    }
#endif
    return c;
}

vec3 Fog(vec3 c, vec3 p) { return mix(c, uFogColor, vFog); }

#ifdef TEXTURED
#define MAIN_TEX() texture(uMainTex, vUv)
#else
#define MAIN_TEX() vec4(1.0)
#endif

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ValueNoise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

float Soft() {
    if (uShape > 0.5) {
        float across = abs(vRawUv.y - 0.5) * 2.0;
        return clamp(1.0 - across * across, 0.0, 1.0);
    }
    float d = length(vRawUv - vec2(0.5)) * 2.0;
    float a = clamp(1.0 - d, 0.0, 1.0);
    return a * a * (3.0 - 2.0 * a);
}
)";

// Indexed by the integer value of ShaderKind, so the order here must follow the enum. Dissolve
// samples its noise at vLocal, which keeps the pattern fixed to a moving object; at level 0.4 with
// edge width 0.1, noise 0.45 gives a half-strength edge, and at level 0 the edge is forced off.
// Portal multiplies the angle by a whole number so the swirl has no seam where atan wraps.
// Particle scales its colour by the fade, while ParticleAlpha leaves the colour alone and carries
// the fade in alpha.
const char* kMain[] = {
    // Lit
    R"(void main() {
#ifdef FOLD_LIT
    fragColor = vec4(MAIN_TEX().rgb * vMul.rgb + vAdd, 1.0);
#else
    vec4 albedo = MAIN_TEX() * uColor * vColor;
    vec3 c = Lighting(albedo.rgb, normalize(vNormal), vWorld) + uEmission.rgb;
    fragColor = vec4(Fog(c, vWorld), 1.0);
#endif
})",
    // Unlit
    R"(void main() {
    fragColor = vec4(MAIN_TEX().rgb * vMul.rgb + vAdd, 1.0);
})",
    // RimGlow: additive rim over a body drawn first; nothing at all at strength 0.
    R"(void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    float edge = 1.0 - abs(dot(n, v));
    float rim = edge * edge;
    float k = max(uFresnelPower, 0.0);
    vec3 c = uRimColor.rgb * (rim * 1.6 + 0.25) * k;
    fragColor = vec4(c, 1.0);
})",
    // Dissolve
    R"(void main() {
    float n = ValueNoise(vLocal * uNoiseScale) * 0.7 + ValueNoise(vLocal * uNoiseScale * 2.7) * 0.3;
    if (uLevel >= 1.0 || n < uLevel) discard;
    vec4 albedo = MAIN_TEX() * uColor * vColor;
    vec3 c = Lighting(albedo.rgb, normalize(vNormal), vWorld) + uEmission.rgb;
    float edge = (uLevel > 0.0) ? 1.0 - smoothstep(uLevel, uLevel + uEdgeWidth, n) : 0.0;
    c = mix(c, uEdgeColor.rgb * 2.5, edge);
    fragColor = vec4(Fog(c, vWorld), 1.0);
})",
    // Portal: a turning swirl; _Range 0..1 widens and brightens it.
    R"(void main() {
    vec2 p = vRawUv * 2.0 - 1.0;
    float r = length(p);
    float a = atan(p.y, p.x);
    float swirl = sin(a * 4.0 + r * 9.0 - uTime * 3.5) * 0.5 + 0.5;
    float rings = sin(r * 22.0 - uTime * 6.0) * 0.5 + 0.5;
    float reach = 0.55 + 0.45 * uRange;
    float body = 1.0 - smoothstep(reach - 0.25, reach, r);
    float glow = body * (0.35 + 0.65 * swirl) * (0.5 + 0.5 * uRange) + body * rings * 0.25 * uRange;
    vec3 c = mix(uColor.rgb, uSecondColor.rgb, swirl) * glow * 1.6;
    fragColor = vec4(c, 1.0);
})",
    // Sprite
    R"(void main() {
    vec4 c = MAIN_TEX() * uColor * vColor;
    if (c.a < 0.01) discard;
    fragColor = c;
})",
    // Transparent
    R"(void main() {
#ifdef FOLD_LIT
    vec4 t = MAIN_TEX();
    fragColor = vec4(t.rgb * vMul.rgb + vAdd, t.a * vMul.a);
#else
    vec4 albedo = MAIN_TEX() * uColor * vColor;
    vec3 c = Lighting(albedo.rgb, normalize(vNormal), vWorld) + uEmission.rgb;
    fragColor = vec4(Fog(c, vWorld), albedo.a);
#endif
})",
    // Particle (additive)
    R"(void main() {
    vec4 c = MAIN_TEX() * uColor * vColor;
    float a = Soft() * c.a;
    fragColor = vec4(c.rgb * a, a);
})",
    // ParticleAlpha
    R"(void main() {
    vec4 c = MAIN_TEX() * uColor * vColor;
    float a = Soft() * c.a;
    if (a < 0.004) discard;
    fragColor = vec4(c.rgb, a);
})",
};

// Lit and transparent pixels without point lights take their light from the vertices alone.
bool FoldsLight(ShaderKind kind, bool pointLights) {
    // Unlit reads vMul and vAdd too but must stay out of this test: folding would multiply the
    // vertex light into its colour. Dissolve stays out because it mixes in its edge colour after
    // lighting and before fog.
    return !pointLights && (kind == ShaderKind::Lit || kind == ShaderKind::Transparent);
}

}  // namespace

// Takes no textured flag because the uv varyings are written either way, so one vertex source
// pairs with both the textured and the plain fragment source.
std::string VertexSource(ShaderKind kind, bool pointLights) {
    // GLSL wants the version directive ahead of everything else, and the defines have to precede
    // the body whose #if tests read them.
    std::string defines = "#version 330 core\n";
    if (FoldsLight(kind, pointLights)) defines += "#define FOLD_LIT 1\n";
    // With uFog at 30, 90, 1 a vertex 60 units away gets vFog 0.5, so half its own colour and half
    // the fog colour. The sun term wraps past the horizon: it reaches 0 at a dot product of -0.25
    // and 1 when facing the sun.
    return defines + kVertex;
}

std::string FragmentSource(ShaderKind kind, bool textured, bool pointLights) {
    std::string defines = "#version 330 core\n";
    if (textured) defines += "#define TEXTURED 1\n";
    // Changes the picture only for kinds whose main calls Lighting: Lit, Dissolve and Transparent.
    if (pointLights) defines += "#define POINT_LIGHTS 1\n";
    // If only this stage folded, vMul would arrive without the diffuse light and vAdd without
    // highlights and emission.
    if (FoldsLight(kind, pointLights)) defines += "#define FOLD_LIT 1\n";
    // kCommon goes before the chosen main, which uses its varyings, functions and MAIN_TEX. The
    // cast is unchecked, so kind must have an entry in kMain.
    return defines + kCommon + kMain[static_cast<int>(kind)];
}

// A smaller picture stretched over the whole screen: two triangles made from the vertex index.
std::string StretchVertexSource() {
    // Meant for a draw of six vertices with no attributes. Corner (1, 0) becomes clip position (1,
    // -1), so uv (0, 0) lands at the bottom left, and both triangles wind counter-clockwise.
    return R"(#version 330 core
out vec2 vUv;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
    vec2 c = corners[gl_VertexID];
    vUv = c;
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

std::string StretchFragmentSource() {
    // Any smoothing comes from the filter set on the bound texture, since this takes a single
    // sample per pixel.
    return R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";
}

std::string LineVertexSource() {
    // Positions are already in world space, hence no model matrix. Locations 0 and 3 are the ones
    // the mesh shader uses for position and colour.
    return R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";
}

std::string LineFragmentSource() {
    // The colour is interpolated between the two ends of a line, and neither light nor fog touches
    // it.
    return R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
}

}  // namespace rezo::gl

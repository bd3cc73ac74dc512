/*
 * Holds the fixed table of shaders and derives lighting and draw order from each one's kind and
 * blend mode.
 */
#include "engine/render/shader.h"

#include <array>

namespace rezo {
namespace {
// Built once and never changed, so the pointers Find returns stay valid and one name gives the
// same pointer each time.
const std::array<Shader, 9>& AllShaders() {
    static const std::array<Shader, 9> shaders = {
        Shader("Rezo/Lit", ShaderKind::Lit, BlendMode::Opaque),
        Shader("Rezo/Unlit", ShaderKind::Unlit, BlendMode::Opaque),
        Shader("Rezo/RimGlow", ShaderKind::RimGlow, BlendMode::Additive),
        Shader("Rezo/Dissolve", ShaderKind::Dissolve, BlendMode::Opaque),
        Shader("Rezo/Portal", ShaderKind::Portal, BlendMode::Additive),
        Shader("Rezo/Sprite", ShaderKind::Sprite, BlendMode::Alpha),
        Shader("Rezo/Transparent", ShaderKind::Transparent, BlendMode::Alpha),
        Shader("Rezo/Particle", ShaderKind::Particle, BlendMode::Additive),
        Shader("Rezo/ParticleAlpha", ShaderKind::ParticleAlpha, BlendMode::Alpha),
    };
    return shaders;
}
}  // namespace

// The match is exact, including case and the "Rezo/" prefix.
const Shader* Shader::Find(const std::string& name) {
    for (const Shader& s : AllShaders()) {
        if (s.name() == name) return &s;
    }
    return nullptr;
}

bool Shader::lit() const {
    return kind_ == ShaderKind::Lit || kind_ == ShaderKind::Dissolve || kind_ == ShaderKind::Transparent;
}

int Shader::renderQueue() const {
    // Tested before the blend mode, because this shader is additive and would otherwise land in
    // 3000 among the transparent items.
    if (kind_ == ShaderKind::RimGlow) return 2450;
    return blend_ == BlendMode::Opaque ? 2000 : 3000;
}

}  // namespace rezo

#pragma once
// Shader: one of the game's drawing programs, found by name. The backend owns the programs;
// a shader here is the choice of program plus how it blends.
//   "Rezo/Lit"          directional light, hemisphere ambient, point lights, fog (_Color, _MainTex,
//                       _EmissionColor, _Glossiness)
//   "Rezo/Unlit"        flat colour times texture (_Color, _MainTex)
//   "Rezo/RimGlow"      an additive rim drawn over a lit body, strength "_FresnelPower" (_RimColor)
//   "Rezo/Dissolve"     lit, eaten by noise as "_Level" goes 0 (whole) to 1 (gone), with a glowing
//                       edge (_EdgeColor, _EdgeWidth, _NoiseScale)
//   "Rezo/Portal"       an animated swirl whose brightness and reach follow "_Range" (_Color,
//                       _SecondColor)
//   "Rezo/Sprite"       texture times tint with alpha; sheets pick cells through "_MainTex" offsets
//   "Rezo/Transparent"  lit with alpha blending
//   "Rezo/Particle"     soft additive dots and ribbons (particles, trails, lines, flashes)
//   "Rezo/ParticleAlpha" soft alpha-blended dots (smoke, dust)

#include <string>

namespace rezo {

enum class ShaderKind { Lit, Unlit, RimGlow, Dissolve, Portal, Sprite, Transparent, Particle, ParticleAlpha };
enum class BlendMode { Opaque, Alpha, Additive };

class Shader {
public:
    // The shader of that name, or null.
    static const Shader* Find(const std::string& name);

    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }
    BlendMode blend() const { return blend_; }
    bool lit() const;
    // Draw order: opaque 2000, overlays 2450, transparent 3000.
    int renderQueue() const;

    Shader(std::string name, ShaderKind kind, BlendMode blend)
        : name_(std::move(name)), kind_(kind), blend_(blend) {}

private:
    std::string name_;
    ShaderKind kind_;
    BlendMode blend_;
};

}  // namespace rezo

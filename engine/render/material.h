#pragma once
// Material: a shader plus named property values. Materials are shared between renderers;
// Renderer::material() hands out a per-renderer copy so one object's flash or dissolve never
// shows on another.

#include "engine/render/material_property_block.h"
#include "engine/render/shader.h"

#include <memory>
#include <string>

namespace rezo {

class Material {
public:
    // A material of the named shader ("Rezo/Lit" when the name is unknown).
    explicit Material(const std::string& shaderName = "Rezo/Lit", std::string name = "Material");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;

    const Shader& shader() const { return *shader_; }
    void SetShader(const std::string& shaderName);
    // Draw order: the shader's, unless set (-1).
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void SetFloat(const std::string& property, float v) { props_.SetFloat(PropertyToID(property), v); }
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, const Color& c) { props_.SetColor(PropertyToID(property), c); }
    Color GetColor(const std::string& property) const;
    void SetVector(const std::string& property, const Vec4& v) {
        props_.SetVector(PropertyToID(property), v);
    }
    Vec4 GetVector(const std::string& property) const;
    void SetTexture(const std::string& property, TextureRef t) {
        props_.SetTexture(PropertyToID(property), std::move(t));
    }
    TextureRef GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vec2& o) {
        props_.SetTextureOffset(PropertyToID(property), o);
    }
    Vec2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, const Vec2& s) {
        props_.SetTextureScale(PropertyToID(property), s);
    }
    Vec2 GetTextureScale(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return props_.Has(PropertyToID(property)); }

    // "_Color" and "_MainTex", the two every shader reads.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    TextureRef mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TextureRef t) { SetTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vec2& o) { SetTextureOffset("_MainTex", o); }
    Vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vec2& s) { SetTextureScale("_MainTex", s); }

    const MaterialProperties& properties() const { return props_; }

private:
    const Shader* shader_;
    int renderQueue_ = -1;
    MaterialProperties props_;
};

using MaterialRef = std::shared_ptr<Material>;

// A new shared material of a shader with a colour.
MaterialRef MakeMaterial(const std::string& shaderName, const Color& color, std::string name = "Material");

}  // namespace rezo

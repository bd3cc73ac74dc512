#pragma once
// MaterialProperties: named float, colour, vector and texture values (textures with offset and
// scale), keyed by interned property ids. MaterialPropertyBlock: per-renderer overrides of a
// material's values, so many renderers share one material and still differ (a dissolve level).

#include "engine/math/types.h"
#include "engine/render/texture.h"

#include <string>
#include <vector>

namespace rezo {

// The id of a property name; the same name always gives the same id.
int PropertyToID(const std::string& name);
const std::string& PropertyName(int id);

enum class PropertyType { Float, Color, Vector, Texture };

struct MaterialProperty {
    int id = 0;
    PropertyType type = PropertyType::Float;
    Vec4 value{0, 0, 0, 0};  // float in x; colour as rgba; vector
    TextureRef texture;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
};

class MaterialProperties {
public:
    void SetFloat(int id, float v);
    void SetColor(int id, const Color& c);
    void SetVector(int id, const Vec4& v);
    void SetTexture(int id, TextureRef t);
    void SetTextureOffset(int id, const Vec2& offset);
    void SetTextureScale(int id, const Vec2& scale);

    const MaterialProperty* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    bool empty() const { return props_.empty(); }
    void Clear() { props_.clear(); }
    const std::vector<MaterialProperty>& all() const { return props_; }

private:
    MaterialProperty& Slot(int id, PropertyType type);
    std::vector<MaterialProperty> props_;
};

class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float v) { props_.SetFloat(PropertyToID(name), v); }
    void SetColor(const std::string& name, const Color& c) { props_.SetColor(PropertyToID(name), c); }
    void SetVector(const std::string& name, const Vec4& v) { props_.SetVector(PropertyToID(name), v); }
    void SetTexture(const std::string& name, TextureRef t) {
        props_.SetTexture(PropertyToID(name), std::move(t));
    }
    float GetFloat(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return props_.Has(PropertyToID(name)); }
    bool isEmpty() const { return props_.empty(); }
    void Clear() { props_.Clear(); }

    const MaterialProperties& properties() const { return props_; }

private:
    MaterialProperties props_;
};

}  // namespace rezo

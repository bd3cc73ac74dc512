/*
 * Stores shader property values under integer ids and builds materials on top of them.
 * PropertyToID interns a name in one process-wide table, and the setters and getters of Material
 * and MaterialPropertyBlock go through that id to a small vector searched in order. Setters create
 * the entry they need, while getters fall back to a default when it is absent.
 */
#include "engine/render/material.h"

#include <deque>
#include <unordered_map>

namespace rezo {
namespace {
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    // A deque keeps references to its elements valid on push_back, which PropertyName relies on
    // when it returns one.
    std::deque<std::string> names;
};
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}
}  // namespace

int PropertyToID(const std::string& name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    // Ids start at 1, leaving 0 for no property: the third name gets id 3 and sits at names[2].
    const int id = static_cast<int>(n.names.size()) + 1;
    n.names.push_back(name);
    n.ids.emplace(name, id);
    return id;
}

const std::string& PropertyName(int id) {
    // Static so that the reference returned for an unknown id stays valid.
    static const std::string none;
    PropertyNames& n = Names();
    if (id <= 0 || id > static_cast<int>(n.names.size())) return none;
    return n.names[static_cast<size_t>(id - 1)];
}

// Finds or appends the entry, so an id occurs once at most. An existing entry is retyped but keeps
// its other fields. Use the reference at once, as a later append may move the vector's elements.
MaterialProperty& MaterialProperties::Slot(int id, PropertyType type) {
    for (MaterialProperty& p : props_) {
        if (p.id == id) {
            p.type = type;
            return p;
        }
    }
    props_.push_back({});
    props_.back().id = id;
    props_.back().type = type;
    return props_.back();
}

void MaterialProperties::SetFloat(int id, float v) { Slot(id, PropertyType::Float).value = Vec4(v, 0, 0, 0); }
void MaterialProperties::SetColor(int id, const Color& c) {
    Slot(id, PropertyType::Color).value = c.ToVec4();
}
void MaterialProperties::SetVector(int id, const Vec4& v) { Slot(id, PropertyType::Vector).value = v; }
void MaterialProperties::SetTexture(int id, TextureRef t) {
    Slot(id, PropertyType::Texture).texture = std::move(t);
}
void MaterialProperties::SetTextureOffset(int id, const Vec2& o) {
    // Works before any SetTexture: the new entry has the default texture and scale, and a later
    // SetTexture keeps this offset.
    Slot(id, PropertyType::Texture).offset = o;
}
void MaterialProperties::SetTextureScale(int id, const Vec2& s) { Slot(id, PropertyType::Texture).scale = s; }

const MaterialProperty* MaterialProperties::Find(int id) const {
    for (const MaterialProperty& p : props_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    const MaterialProperty* p = props_.Find(PropertyToID(name));
    return p ? p->value.x : 0.0f;
}

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
    const MaterialProperty* p = props_.Find(PropertyToID(name));
    // An unset colour reads as clear here, but as white from Material::GetColor.
    return p ? Color(p->value.x, p->value.y, p->value.z, p->value.w) : Color::clear;
}

Material::Material(const std::string& shaderName, std::string n) : name(std::move(n)) {
    shader_ = Shader::Find(shaderName);
    // The fallback must be found, since shader() dereferences this pointer.
    if (!shader_) shader_ = Shader::Find("Rezo/Lit");
    SetColor("_Color", Color::white);
}

void Material::SetShader(const std::string& shaderName) {
    // An unknown name leaves the current shader in place, unlike the constructor, which falls back
    // to Rezo/Lit.
    if (const Shader* s = Shader::Find(shaderName)) shader_ = s;
}

float Material::GetFloat(const std::string& property) const {
    const MaterialProperty* p = props_.Find(PropertyToID(property));
    return p ? p->value.x : 0.0f;
}

Color Material::GetColor(const std::string& property) const {
    const MaterialProperty* p = props_.Find(PropertyToID(property));
    return p ? Color(p->value.x, p->value.y, p->value.z, p->value.w) : Color::white;
}

Vec4 Material::GetVector(const std::string& property) const {
    const MaterialProperty* p = props_.Find(PropertyToID(property));
    return p ? p->value : Vec4(0);
}

TextureRef Material::GetTexture(const std::string& property) const {
    const MaterialProperty* p = props_.Find(PropertyToID(property));
    return p ? p->texture : nullptr;
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
    const MaterialProperty* p = props_.Find(PropertyToID(property));
    return p ? p->offset : Vec2(0);
}

Vec2 Material::GetTextureScale(const std::string& property) const {
    const MaterialProperty* p = props_.Find(PropertyToID(property));
    // Scale defaults to 1, not 0, so an unset texture keeps its full UV range.
    return p ? p->scale : Vec2(1);
}

MaterialRef MakeMaterial(const std::string& shaderName, const Color& color, std::string name) {
    auto m = std::make_shared<Material>(shaderName, std::move(name));
    m->SetColor(color);
    return m;
}

}  // namespace rezo

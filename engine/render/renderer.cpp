/*
 * Keeps one list of all living renderers and, for each renderer, the material slots and property
 * blocks its meshes are drawn with. Two arrays run in parallel: `materials_` holds the slot's
 * material and `owned_` tells whether this renderer may edit it without touching others. The
 * shared setters clear that flag, the plain setters raise it, and GetMaterial makes a private copy
 * the first time an unowned slot is asked for. AddMesh then pairs each slot with its overrides and
 * passes both to the draw list.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace rezo {
namespace {
// Built on first use, so a renderer constructed during static initialisation still finds a ready
// list.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

Renderer::Renderer() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

Renderer::~Renderer() {
    // Swap-remove by the kept index: scene unloads delete thousands of renderers at once.
    std::vector<Renderer*>& all = Registry();
    // With [A, B, C], destroying A moves C to place 0, sets C's index to 0 and leaves [C, B]. The
    // list is therefore not in creation order, and the index must be updated before the pop.
    if (registryIndex_ < all.size() && all[registryIndex_] == this) {
        all[registryIndex_] = all.back();
        all[registryIndex_]->registryIndex_ = registryIndex_;
        all.pop_back();
    }
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

// Only grows: existing slots keep their material and flag, new ones start null and unowned. The
// second resize keeps both arrays the same length.
void Renderer::EnsureSlots(size_t count) {
    if (materials_.size() < count) materials_.resize(count);
    owned_.resize(materials_.size(), false);
}

void Renderer::SetSharedMaterial(MaterialRef m) {
    EnsureSlots(1);
    materials_[0] = std::move(m);
    owned_[0] = false;
    OnMaterialsChanged();
}

void Renderer::SetSharedMaterials(std::vector<MaterialRef> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
    OnMaterialsChanged();
}

// Slot 0 is accepted even when there are no materials, so material() on an empty renderer creates
// that slot; slot 1 would give the loose copy.
MaterialRef Renderer::GetMaterial(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= std::max<size_t>(materials_.size(), 1)) {
        // No such slot: a loose copy, so a write to it shows nowhere rather than adding a slot.
        return std::make_shared<Material>();
    }
    EnsureSlots(static_cast<size_t>(slot) + 1);
    const size_t i = static_cast<size_t>(slot);
    // Copies once: later calls return the same object, so edits accumulate on it. An empty slot
    // gets a default material.
    if (!owned_[i]) {
        materials_[i] =
            materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
        materials_[i]->name += " (Instance)";
        owned_[i] = true;
        OnMaterialsChanged();
    }
    return materials_[i];
}

std::vector<MaterialRef> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) GetMaterial(static_cast<int>(i));
    return materials_;
}

void Renderer::SetMaterial(MaterialRef m) { SetMaterial(0, std::move(m)); }

// The material is marked as owned but not copied, so GetMaterial later returns this very object,
// and two renderers given the same one see each other's edits. A slot beyond the end leaves null
// materials in between.
void Renderer::SetMaterial(int slot, MaterialRef m) {
    if (slot < 0) return;
    EnsureSlots(static_cast<size_t>(slot) + 1);
    materials_[static_cast<size_t>(slot)] = std::move(m);
    owned_[static_cast<size_t>(slot)] = true;
    OnMaterialsChanged();
}

void Renderer::SetMaterials(std::vector<MaterialRef> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), true);
    OnMaterialsChanged();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) {
        SetPropertyBlock(block);
        return;
    }
    if (slotBlocks_.size() <= static_cast<size_t>(materialIndex))
        slotBlocks_.resize(static_cast<size_t>(materialIndex) + 1);
    slotBlocks_[static_cast<size_t>(materialIndex)] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }

bool Renderer::HasPropertyBlock() const {
    if (!block_.isEmpty()) return true;
    for (const auto& b : slotBlocks_) {
        if (!b.isEmpty()) return true;
    }
    return false;
}

// A slot's block replaces the renderer-wide one whole; values are not merged. With three materials
// and a block only on slot 1, slots 0 and 2 use `block_` and slot 1 uses its own. Blocks set for
// slots past the last material are ignored here.
void Renderer::AddMesh(const Mesh& mesh, const Mat4& model, const RenderView& view, DrawList& list) {
    blockPtrs_.assign(materials_.size(), block_.isEmpty() ? nullptr : &block_.properties());
    for (size_t i = 0; i < slotBlocks_.size() && i < blockPtrs_.size(); ++i) {
        if (!slotBlocks_[i].isEmpty()) blockPtrs_[i] = &slotBlocks_[i].properties();
    }
    list.AddMesh(mesh, model, materials_, blockPtrs_, view);
}

}  // namespace rezo

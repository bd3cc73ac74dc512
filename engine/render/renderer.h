#pragma once
// Renderer: the base of everything drawn (mesh, skinned, sprite, line and trail renderers,
// particle systems). It holds material slots, hands out per-renderer material copies, and keeps
// per-renderer property blocks. `enabled` shows or hides it.

#include "engine/core/behaviour.h"
#include "engine/render/draw_list.h"

#include <memory>
#include <vector>

namespace rezo {

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // --- shared materials: edits show on every renderer that uses them ---
    MaterialRef sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialRef m);
    const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialRef> ms);

    // --- this renderer's own materials: the first call copies the shared one (a slot the
    // renderer does not have gives a loose material that is drawn nowhere) ---
    MaterialRef material() { return GetMaterial(0); }
    MaterialRef GetMaterial(int slot);
    std::vector<MaterialRef> materials();
    // Assigned materials are used as they are (they already belong to whoever made them).
    void SetMaterial(MaterialRef m);
    void SetMaterials(std::vector<MaterialRef> ms);
    void SetMaterial(int slot, MaterialRef m);

    // --- property blocks: overrides of this renderer's values, over every slot or one ---
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const;

    // Soft blob shadow under the renderer.
    bool castShadows = true;
    // Within a queue, higher orders draw later (on top for transparent ones).
    int sortingOrder = 0;

    // World-space bounds of what is drawn.
    virtual Bounds bounds() const = 0;
    bool isVisible() const { return isActiveAndEnabled(); }

    // --- engine side ---
    static const std::vector<Renderer*>& All();
    virtual void Collect(const RenderView& view, DrawList& list) = 0;
    // A renderer folded into a static batch is drawn by the batch while that stays intact.
    void* staticBatch = nullptr;

protected:
    Renderer();
    // Engine-side hook: a material slot may now hold another material.
    virtual void OnMaterialsChanged() {}
    void AddMesh(const Mesh& mesh, const Mat4& model, const RenderView& view, DrawList& list);
    void EnsureSlots(size_t count);

private:
    std::vector<MaterialRef> materials_;
    std::vector<bool> owned_;  // slot holds this renderer's own material
    MaterialPropertyBlock block_;
    std::vector<MaterialPropertyBlock> slotBlocks_;
    std::vector<const MaterialProperties*> blockPtrs_;
    size_t registryIndex_;
};

}  // namespace rezo

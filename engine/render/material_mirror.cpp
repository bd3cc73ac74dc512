#include "engine/render/material_mirror.h"

#include "engine/core/game_object.h"
#include "engine/render/material_property_block.h"

namespace rezo {

void MaterialMirror::LateUpdate() {
    Renderer* from = source.get();
    if (!from) return;
    if (!own_) own_ = GetComponent<Renderer>();
    Renderer* to = own_.get();
    if (!to || to == from) return;
    // The very same material objects: a copy the source made of its own is shared, not copied.
    if (to->sharedMaterials() != from->sharedMaterials()) to->SetSharedMaterials(from->sharedMaterials());
    MaterialPropertyBlock block;
    from->GetPropertyBlock(block);
    to->SetPropertyBlock(block);
}

}  // namespace rezo

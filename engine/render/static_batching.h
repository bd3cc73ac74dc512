#pragma once
// StaticBatching: folds the mesh renderers under a root that never move (floors, walls, props of
// a finished room) into one mesh per material, drawn with one call each. While every folded
// renderer stays visible and unmoved the batch draws them; once one is hidden or moved, the
// batch steps aside and they draw one by one again (a boss fight that hides its room).

#include "engine/render/draw_list.h"

#include <memory>
#include <vector>

namespace rezo {

class GameObject;
class MeshRenderer;

class StaticBatch {
public:
    struct Source {
        MeshRenderer* renderer;
        uint64_t worldVersion;
        const Material* material;  // the material it was folded with
    };
    std::vector<Source> sources;
    std::vector<std::pair<MaterialRef, Mesh>> meshes;  // one per material
    Bounds bounds;

    // Every source still shown where and as it was folded.
    bool Intact() const;
};

class StaticBatching {
public:
    // Folds the active, enabled mesh renderers under `root` (single-material ones); returns the
    // number of renderers folded.
    static int Combine(GameObject& root);
    // The batches still alive (those with sources).
    static std::vector<std::shared_ptr<StaticBatch>> Batches();
    // Forgets a renderer that is going away.
    static void Forget(MeshRenderer& renderer);
};

}  // namespace rezo

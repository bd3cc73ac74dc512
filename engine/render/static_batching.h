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
        const Material* material;  // the material it was folded with
        bool swapped = false;      // wears another now
    };
    std::vector<Source> sources;
    std::vector<std::pair<MaterialRef, Mesh>> meshes;  // one per material
    Bounds bounds;

    // Every source still shown where and as it was folded. The sources tell the batch when they
    // are hidden, shown again, moved or given another material, so asking costs nothing however
    // many there are.
    bool Intact() const { return hiddenSources == 0 && swappedSources == 0 && !moved; }

private:
    friend class StaticBatching;
    int hiddenSources = 0;  // sources not active and enabled now
    int swappedSources = 0;  // sources wearing another material than they were folded with
    bool moved = false;     // a source moved since it was folded (for good: it was not drawn there)
};

class StaticBatching {
public:
    // Folds the active, enabled mesh renderers under `root` (single-material ones); returns the
    // number of renderers folded.
    static int Combine(GameObject& root);
    // The batches still alive (those with sources).
    static const std::vector<std::shared_ptr<StaticBatch>>& Batches();
    // Forgets a renderer that is going away.
    static void Forget(MeshRenderer& renderer);
    // What a folded renderer tells its batch.
    static void SourceShown(MeshRenderer& renderer, bool shown);
    static void SourceMoved(MeshRenderer& renderer);
    static void SourceMaterialChanged(MeshRenderer& renderer);
};

}  // namespace rezo

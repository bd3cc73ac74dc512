/*
 * Merges eligible mesh renderers under a root into one world-space mesh per material and tracks
 * what has changed since. Combine builds a batch and links each source to it through staticBatch;
 * the Source calls then adjust the state that Intact() reads. Forget empties a batch, and the next
 * Batches call drops it from the shared registry.
 */
#include "engine/render/static_batching.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

#include <map>

namespace rezo {
namespace {
// Keeps the batches alive for the renderers' raw staticBatch pointers, which stay valid when the
// vector grows because only the shared_ptrs move.
std::vector<std::shared_ptr<StaticBatch>>& Registry() {
    static std::vector<std::shared_ptr<StaticBatch>> all;
    return all;
}
}  // namespace

int StaticBatching::Combine(GameObject& root) {
    struct Group {
        MaterialRef material;
        MeshBuilder builder;
        bool closed = true;  // every piece a closed solid: the back faces can be skipped, as the pieces' own are
    };
    std::map<Material*, Group> groups;
    auto batch = std::make_shared<StaticBatch>();
    bool first = true;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        // A renderer already in a batch is skipped, so a second Combine on the same root folds
        // only newcomers.
        if (!r->enabled() || r->staticBatch || !r->mesh() || r->sharedMaterials().size() != 1 ||
            !r->sharedMaterial())
            continue;
        if (r->mesh()->subMeshCount() != 1) continue;
        auto& g = groups[r->sharedMaterial().get()];
        g.material = r->sharedMaterial();
        g.closed = g.closed && r->mesh()->closed;
        const Mat4 m = r->transform().localToWorldMatrix();
        g.builder.Append(*r->mesh(), m);
        batch->sources.push_back({r, r->sharedMaterial().get()});
        r->staticBatch = batch.get();
        r->transform().WatchPose();
        // A hidden renderer is folded too but counted here, so the batch is not Intact() until
        // SourceShown reports it shown.
        if (!r->isActiveAndEnabled()) ++batch->hiddenSources;
        const Bounds b = r->bounds();
        if (first)
            batch->bounds = b;
        else
            batch->bounds.Encapsulate(b);
        first = false;
    }
    if (batch->sources.empty()) return 0;
    for (auto& [key, g] : groups) {
        // Appending keeps every piece's triangles facing out, mirrored ones too.
        Mesh& mesh = batch->meshes.emplace_back(g.material, g.builder.Build("Combined Mesh")).second;
        mesh.closed = g.closed;
    }
    Registry().push_back(batch);
    return static_cast<int>(batch->sources.size());
}

const std::vector<std::shared_ptr<StaticBatch>>& StaticBatching::Batches() {
    std::erase_if(Registry(), [](const auto& b) { return b->sources.empty(); });
    return Registry();
}

void StaticBatching::Forget(MeshRenderer& renderer) {
    auto* batch = static_cast<StaticBatch*>(renderer.staticBatch);
    if (!batch) return;
    // A batch that loses a source cannot stand for it any more: release them all.
    for (auto& s : batch->sources) s.renderer->staticBatch = nullptr;
    batch->sources.clear();
    batch->meshes.clear();
}

// Keeps a plain count, so call it once per change: two hides in a row would need two shows.
void StaticBatching::SourceShown(MeshRenderer& renderer, bool shown) {
    if (auto* batch = static_cast<StaticBatch*>(renderer.staticBatch)) batch->hiddenSources += shown ? -1 : 1;
}

void StaticBatching::SourceMaterialChanged(MeshRenderer& renderer) {
    auto* batch = static_cast<StaticBatch*>(renderer.staticBatch);
    if (!batch) return;
    // Compares with the folded material, so repeats don't count twice: folded with A, a change to
    // B adds 1, B to C adds nothing, back to A subtracts 1.
    for (StaticBatch::Source& s : batch->sources) {
        if (s.renderer != &renderer) continue;
        const bool swapped = renderer.sharedMaterial().get() != s.material;
        if (swapped != s.swapped) batch->swappedSources += swapped ? 1 : -1;
        s.swapped = swapped;
    }
}

void StaticBatching::SourceMoved(MeshRenderer& renderer) {
    if (auto* batch = static_cast<StaticBatch*>(renderer.staticBatch)) batch->moved = true;
}

}  // namespace rezo

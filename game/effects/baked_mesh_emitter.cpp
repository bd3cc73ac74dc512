#include "game/effects/baked_mesh_emitter.h"

#include "engine/anim/animation_events.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

#include <memory>

namespace rezo {

void BakedMeshEmitter::Awake() {
    static const bool registered = [] {
        AnimationEvents::Register("StartEmitOnce", &BakedMeshEmitter::StartEmitOnce);
        return true;
    }();
    (void)registered;
}

void BakedMeshEmitter::Start() {
    BakeCloneMeshList.clear();
    if (!BakeMeshObj) return;
    for (int i = 0; i < CloneCount; ++i) {
        GameObject& copy = Instantiate(*BakeMeshObj);
        BakeCloneMeshList.emplace_back(copy.GetComponentInChildren<MeshRenderer>(true));
    }
}

void BakedMeshEmitter::StartEmitOnce() { StartCoroutine(EmitOnce()); }

Routine BakedMeshEmitter::EmitOnce() {
    valueF = 1.5f;
    ShowAfterimages(true);
    emit = true;
    co_await Wait::Seconds(0.1f);
    emit = false;
    co_await Wait::Seconds(0.6f);
    ShowAfterimages(false);
}

void BakedMeshEmitter::ShowAfterimages(bool show) {
    for (const Ref<MeshRenderer>& clone : BakeCloneMeshList) {
        if (MeshRenderer* r = clone.get()) r->gameObject().SetActive(show);
    }
}

void BakedMeshEmitter::FixedUpdate() {
    ++FlameCount;
    if (valueF > 0) valueF -= 2 * Time::deltaTime();
    // Written every step, also once the glow has gone below 0 (the shader draws nothing there).
    if (mat) mat->SetFloat("_FresnelPower", valueF);
    if (FlameCount % FlameCountMax != 0 || !emit) return;

    // Each afterimage takes the pose of the one before it; the first takes the new one.
    for (size_t i = BakeCloneMeshList.size(); i-- > 1;) {
        MeshRenderer* to = BakeCloneMeshList[i].get();
        const MeshRenderer* from = BakeCloneMeshList[i - 1].get();
        if (!to || !from) continue;
        to->SetMesh(from->mesh());
        to->transform().SetPositionAndRotation(from->transform().position(), from->transform().rotation());
    }
    MeshRenderer* first = BakeCloneMeshList.empty() ? nullptr : BakeCloneMeshList.front().get();
    const SkinnedMeshRenderer* base = BaseMeshObj.get();
    if (!first || !base) return;
    // A new mesh per capture: the previous one goes once no afterimage shows it.
    auto pose = std::make_shared<Mesh>();
    base->BakeMesh(*pose, true);
    first->SetMesh(std::move(pose));
    first->transform().SetPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace rezo

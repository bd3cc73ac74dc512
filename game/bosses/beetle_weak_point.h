#pragma once
// BeetleWeakPoint: the beetle's tail, the only part of it a bullet can hurt. A hit flashes it;
// during an interphase it is black and takes no damage.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#include <vector>

namespace rezo {

class BeetleBoss;

class BeetleWeakPoint : public Behaviour {
public:
    static constexpr int kTailSlot = 1;

    Ref<BeetleBoss> _beetle;
    MaterialRef tailMaterial, hitMaterial, unhitMaterial;  // designer-set
    Ref<MeshRenderer> beetleRender;                       // designer-set
    std::vector<MaterialRef> beetleMaterials;
    bool isHitable = true;

    void MakeTailBlack();
    void TailBackToNormal();

protected:
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine TailHited();
    void SetTail(const MaterialRef& material);
};

}  // namespace rezo

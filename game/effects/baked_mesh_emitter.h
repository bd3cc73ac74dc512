#pragma once
// BakedMeshEmitter: the afterimage of an animated character. A burst leaves a frozen copy of the
// character's current pose where the character stands, captured on every fourth physics step
// for 0.1 s and hidden 0.6 s later, while the glow material's rim ("_FresnelPower") fades from
// 1.5 to nothing in 0.75 s.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

#include <vector>

namespace rezo {

// Sits on the animated character; its StartEmitOnce is what designers bind a burst to (the
// player's dash clip calls it as an animation event).
class BakedMeshEmitter : public Behaviour {
public:
    static constexpr int CloneCount = 1;
    static constexpr int FlameCountMax = 4;

    MaterialRef mat;                       // carries the glow; set by the template
    Ref<SkinnedMeshRenderer> BaseMeshObj;  // the character whose pose is captured; set by the template
    TemplateRef BakeMeshObj;               // one afterimage: an object with a mesh renderer; set by the template
    bool emit = false;
    float valueF = 0;
    // The afterimages: each shows a baked mesh, so each is a plain mesh renderer.
    std::vector<Ref<MeshRenderer>> BakeCloneMeshList;
    int FlameCount = 0;

    void StartEmitOnce();
    Routine EmitOnce();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void ShowAfterimages(bool show);
};

}  // namespace rezo

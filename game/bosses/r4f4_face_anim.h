#pragma once
// R4F4FaceAnim: the PC boss's screen. Its face sheet holds four faces in a two-by-two grid; each
// face method shifts the sheet to its cell, and the fades light the screen up or put it out. The
// boss's animations call them.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace rezo {

class R4F4FaceAnim : public Behaviour {
public:
    static constexpr float kFadeTime = 1.0f;

    Ref<MeshRenderer> r4F4Screen;  // designer-set; material slot 1 shows the face sheet
    float damageValue = 0;

    void NormarFace();
    void DamageFace();
    void ScaryFace();
    void DieFace();
    void FadeFace();
    void FadeFaceOff();
    void FaceOff();

protected:
    void Awake() override;
    void Start() override;

private:
    void SetOffset(Vec2 offset);
    MaterialRef Screen();
};

}  // namespace rezo

#pragma once
// DialogueBoxAnim: slides the dialogue box and its two portraits in whenever the box opens
// (lowering the music), and out again when the text ends, then hides the box.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace rezo {

class AudioController;

class DialogueBoxAnim : public Behaviour {
public:
    Ref<AudioController> audioController;
    // --- set by the template ---
    Ref<AudioSource> source;
    AudioClipRef inClip, outClip;
    Ref<Transform> txtPanel;
    Ref<Transform> charLeft, charRight;

    float finalentryPosL = -600;
    float finalentryPosR = 500;
    float startlentryPosL = -2439;
    float startentryPosR = 2126;

    void DialogueAnimOut();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void DialogueAnimIn();
};

}  // namespace rezo

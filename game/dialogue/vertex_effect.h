#pragma once
// VertexEffect: makes a run of a label's characters dance: every 0.025 seconds their glyphs are
// lifted along a looping curve that travels through the text, once the whole text shows.

#include "engine/anim/animation_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace rezo {

class VertexEffect : public Behaviour {
public:
    VertexEffect();

    // --- set by the template ---
    Ref<Text> textLabel;
    AnimationCurve VertexCurve;  // loops with period 1
    float CurveScale = 1;

    // Starts the dance of laid-out characters first..last (a running one stops).
    void Dance(int first, int last);
    // Stops the dance; the label is laid out afresh.
    void StopDance();
    bool dancing() const { return static_cast<bool>(dance_); }

private:
    Routine CoDance(int first, int last);
    RoutineHandle dance_;
};

}  // namespace rezo

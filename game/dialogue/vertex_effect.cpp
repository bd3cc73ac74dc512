/*
 * Lifts glyph corners directly in the label's laid-out mesh, in a coroutine that runs until
 * StopDance or until the label is gone. Dance stops a running one first, so two never lift the
 * same label together.
 */
#include "game/dialogue/vertex_effect.h"

#include <cmath>

namespace rezo {

VertexEffect::VertexEffect() {
    VertexCurve.keys = {{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
}

void VertexEffect::Dance(int first, int last) {
    StopDance();
    dance_ = StartCoroutine(CoDance(first, last));
}

void VertexEffect::StopDance() {
    if (!dance_) return;
    StopCoroutine(dance_);
    dance_ = {};
    if (Text* label = textLabel.get()) label->ForceMeshUpdate();
}

Routine VertexEffect::CoDance(int first, int last) {
    Ref<Text> label = textLabel;
    for (int n = 0; label; ++n) {
        // A fresh layout puts the corners back, so each step's lift starts from rest instead of
        // adding up.
        label->ForceMeshUpdate();
        TextInfo& info = label->textInfo();
        const int count = info.characterCount;
        // The words stay still until the last letter of the text shows.
        const bool allShown = count > 0 && label->maxVisibleCharacters >= count;
        for (int i = std::max(first, 0); allShown && i <= last && i < count; ++i) {
            CharacterInfo& c = info.characterInfo[static_cast<size_t>(i)];
            if (!c.visible) continue;
            // With i = 5, count = 20 and n = 40, this is 0.25 + 0.8 = 1.05, wrapped to 0.05.
            float phase = static_cast<float>(i) / static_cast<float>(count) + static_cast<float>(n) / 50.0f;
            phase -= std::floor(phase);
            const float lift = CurveScale * VertexCurve.Evaluate(phase);
            for (Vec2& corner : c.corners) corner.y += lift;
        }
        co_await Wait::Seconds(0.025f);
    }
}

}  // namespace rezo

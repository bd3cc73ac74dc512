#pragma once
// The "SAVE REPLAY" button of the end scene and the pause menu, with its status line under it.

#include "engine/math/types.h"

namespace rezo {

class RectTransform;
class SaveReplayButton;

SaveReplayButton& AddSaveReplayButton(RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size);

}  // namespace rezo

#pragma once
// The two dialogue portraits, drawn by the game from shapes: the guide (a robot with a visor and
// an antenna, on the left) and the player's fighter (a helmeted figure, on the right). Each is a
// bust of interface images whose animator blends a waiting pose (breathing, blinking) into a
// speaking one (the mouth moving, the head nodding) through "Blend".

#include "engine/ui/rect_transform.h"

namespace rezo {

class AnimDialogueController;

enum class PortraitLook { Guide, Fighter };

// A portrait under `parent` at local x `x` (its centre `y` above the parent's centre).
AnimDialogueController& BuildPortrait(RectTransform& parent, const std::string& name, PortraitLook look, float x,
                                      float y);

}  // namespace rezo

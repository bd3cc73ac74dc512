#pragma once
// A tag reader on a label's object: the reader with the typing sounds, and the dance effect at
// the given lift (in the label's units).

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace rezo {

class CustomTags;
class GameObject;

CustomTags& AddTagReader(GameObject& on, Text& label, Button* button, AudioSource& source, bool chatBubble,
                         float danceLift);

}  // namespace rezo

/*
 * Equips a dialogue label by putting a CustomTags reader and a VertexEffect on one object, both
 * pointed at the same label, so typing and dancing act on the same text.
 */
#include "game/templates/ui/tag_reader.h"

#include "engine/audio/sound_library.h"
#include "engine/core/game_object.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/vertex_effect.h"

namespace rezo {

CustomTags& AddTagReader(GameObject& on, Text& label, Button* button, AudioSource& source, bool chatBubble,
                         float danceLift) {
    CustomTags& reader = on.AddComponent<CustomTags>();
    reader.chatBubble = chatBubble;
    reader.texComponent = label;
    reader.button = button;
    reader.source = source;
    // The clips keep this order, so "type1" sits at index 0.
    for (const char* clip : {"type1", "type2", "type3", "type4"}) reader.clips.push_back(SoundLibrary::Get(clip));
    VertexEffect& dance = on.AddComponent<VertexEffect>();
    dance.textLabel = label;
    dance.CurveScale = danceLift;
    return reader;
}

}  // namespace rezo

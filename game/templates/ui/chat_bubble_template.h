#pragma once
// A chat bubble standing in the world: a world-space canvas with the plate "Back" and the
// label "Text" (its reader in the chat-bubble setting, with the typing sounds and the dance
// effect), faded in and out by its animator. Hidden until it is given a text.

#include "engine/math/types.h"

namespace rezo {

class ChatBubble;
class GameObject;

ChatBubble& BuildChatBubble(GameObject& parent, const Vec3& localPosition);

}  // namespace rezo

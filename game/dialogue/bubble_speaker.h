#pragma once
// BubbleSpeaker: something that talks through a chat bubble when the player comes near: each
// time the player walks up it says its next line (in turn, from a conversation file), and the
// bubble fades out when the player walks away.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class ChatBubble;
class GameObject;
struct NPCData;

class BubbleSpeaker : public Behaviour {
public:
    // --- set by the template ---
    Ref<ChatBubble> bubble;
    const NPCData* lines = nullptr;
    float radius = 9;

protected:
    void Update() override;

private:
    Ref<GameObject> player_;
    bool talking_ = false;
    size_t next_ = 0;
};

}  // namespace rezo

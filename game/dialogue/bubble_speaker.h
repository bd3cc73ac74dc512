#pragma once
// BubbleSpeaker: something that talks through a chat bubble when the player comes near: each
// time the player walks up it says its next line (in turn, from a conversation file), and the
// bubble fades out when the player walks away. The bubble's plate starts where the bubble stands
// and grows to the right with its text, so the speaker keeps it centred over itself.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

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
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Ref<GameObject> player_;
    Vec3 anchor_{0, 0, 0};  // the bubble's place in the speaker's space
    bool talking_ = false;
    size_t next_ = 0;
};

}  // namespace rezo

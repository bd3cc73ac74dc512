#pragma once
// BetaEndScript: a floor's end trigger. The player walking in moves the run on, through the
// scene loader, to the scene that follows the one the trigger sits in: the tutorial leads to the
// menu, the first floor to the second, the second to the third; anywhere else nothing happens.
// A trigger given a scene of its own (a boss's way out) leads there instead. A trigger given a
// closing conversation (the tutorial's) has it said first, and moves on when it ends.

#include "engine/core/behaviour.h"

#include <string>

namespace rezo {

struct NPCData;

class BetaEndScript : public Behaviour {
public:
    // The scene the trigger sits in, read once before its first frame.
    std::string sceneName;
    // Designer-set: where this trigger leads whatever scene it sits in (empty: by the table).
    std::string nextScene;
    // Designer-set: what the guide says as the player steps on the pad, before the run moves on.
    NPCData* closingTalk = nullptr;

    void GoToMainScreen();
    // Where walking in leads from here, or empty.
    std::string Destination() const;
    // The scene that follows `current`, or empty where the run does not go on from there.
    static std::string NextScene(const std::string& current);

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;

private:
    void ClosingTalkEnded();
    bool triggered_ = false;
    bool talking_ = false;
};

}  // namespace rezo

#pragma once
// AutoplayBot: plays the game through the player's own controls. Each frame, in the input phase,
// it looks at what a player sees (the navigation mesh, the rooms of the floor, the enemies and
// bullets in sight, the life bar, the pickups, the way out, an open conversation) and sets the
// "move" and "aim" sticks, presses "dash" and "melee", and the Enter key for dialogue. It never
// writes the game's state. Its last decision (goal, target, state) is what the trace's "bot"
// section shows.

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/math/types.h"

#include <string>
#include <vector>

namespace rezo {

class GameObject;

class AutoplayBot : public FrameSystem {
public:
    static AutoplayBot* Find() { return Runtime::Exists() ? Runtime::Current().FindService<AutoplayBot>() : nullptr; }

    // What the bot is doing, in the words of the trace.
    struct Decision {
        std::string state = "idle";  // idle, dialogue, fight, heal, explore, exit, unstick
        std::string goal;            // the room, pickup or way out it heads for
        std::string target;          // the enemy it aims at
    };

    void PollInput() override;
    void SceneUnloading(Scene&) override;

    const Decision& decision() const { return decision_; }
    // Over the whole run: the rooms the bot has stood in, and the scenes it has entered.
    int roomsVisited() const { return roomsVisited_; }

private:
    struct Seen {
        Ref<GameObject> enemy;
        Vec3 position{0, 0, 0};
        Vec3 velocity{0, 0, 0};
        double time = 0;
    };
    void Play(GameObject& player, double now);
    bool ReadDialogue();
    // The path's next corner towards `to`; false when no path leads there.
    bool Steer(const Vec3& from, const Vec3& to, Vec2& move);
    Vec3 EnemyVelocity(const GameObject& enemy, double now);

    Decision decision_;
    std::vector<Seen> seen_;
    Ref<GameObject> goal_;
    std::vector<Ref<GameObject>> visited_;
    std::vector<Ref<GameObject>> skipped_;
    double skippedAt_ = 0;
    int roomsVisited_ = 0;
    int frame_ = 0;
    Vec3 progressFrom_{0, 0, 0};
    double progressAt_ = 0;
    double unstickUntil_ = 0;
    double swungAt_ = -1e9;
    Vec2 unstickMove_{1, 0};
    bool enterHeld_ = false;
};

}  // namespace rezo

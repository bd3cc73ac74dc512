#pragma once
// AutoplayBot: plays the game through the player's own controls. Each frame, in the input phase,
// it looks at what a player sees (the navigation mesh, the ground under its feet, the rooms of
// the floor, the enemies and bullets in sight, a boss's glowing weak point and its ray, the life
// bar, the pickups, the way out, an open conversation or menu) and sets the "move" and "aim"
// sticks, presses "dash" and "melee", and the Enter, arrow and T keys. It never writes the
// game's state. Its last decision (goal, target, state) is what the trace's "bot" section shows.
//
// It plays from the start of a run started with --autoplay, or as the menu's attract mode
// (BeginAttract), which ends at the first key, click, button or touch of a person and goes back
// to the menu.

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/input/key.h"
#include "engine/math/types.h"
#include "game/autoplay/boss_tactic.h"
#include "game/autoplay/fight_plan.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rezo {

class Boss;
class GameObject;

// What the bot is doing: None while a frame's play has settled on nothing.
enum class BotState {
    None, Off, Idle, Menu, Dialogue, Fight, Close, Shelter, Retreat,
    Evade, Dodge, Heal, Pickup, Seek, Explore, Exit, Escape, Unstick,
};

// The state's word in the trace ("" for None).
std::string_view BotStateName(BotState state);

class AutoplayBot : public FrameSystem {
public:
    static AutoplayBot* Find() { return Runtime::Exists() ? Runtime::Current().FindService<AutoplayBot>() : nullptr; }

    // What the bot is doing (the trace's words for it are BotStateName's).
    struct Decision {
        BotState state = BotState::Off;
        std::string goal;           // the room, pickup or way out it heads for
        std::string target;         // the enemy it aims at
    };

    // Plays from now on, for good (--autoplay).
    void Begin();
    // Plays until a person touches a control, then loads the menu and stops.
    void BeginAttract();
    bool playing() const { return playing_; }
    bool attracting() const { return playing_ && attract_; }

    void PollInput() override;
    // Where attract mode notices a person at the controls.
    void AfterInvocations() override;
    void SceneUnloading(Scene&) override;

    const Decision& decision() const { return decision_; }
    // Over the whole run: the rooms the bot has stood in.
    int roomsVisited() const { return roomsVisited_; }

private:
    struct Seen {
        Ref<GameObject> enemy;
        Vec3 position{0, 0, 0};
        Vec3 velocity{0, 0, 0};
        double time = 0;
        float life = 0;
        double hurtAt = 0;     // when its life last went down (or it became the target again)
        double ignoredUntil = 0;
        double targetedAt = -1e9;  // when it was last the target
    };
    void Play(GameObject& player, double now);
    bool ReadDialogue();
    bool PersonTouchedControls() const;
    void PressMenu(const std::string& menu);
    void Press(Key key);
    // The path's next corner towards `to`; false when no path leads there.
    bool Steer(const Vec3& from, const Vec3& to, Vec2& move);
    // The best step of a fight: on the ground, clear of walls, at the wanted distance from the
    // threats, off the lines of bullets and charges, turning round the target.
    // How soon the next shot that will pass close by does (a huge number when none will).
    float ShotDueIn(const Vec3& me) const;
    bool FightStep(const Vec3& me, const std::vector<Threat>& threats, const Vec2& circle, const Anchor& anchor,
                   Vec2& move);
    // Dash after dash round `from`, about `keep` from it, turning between two where the way ahead
    // is closed.
    void Evade(const Vec3& me, const Vec3& facing, const Vec3& from, float keep, double now, Vec2& aim);
    // The nearest pickup on display worth walking over (none once walked over).
    GameObject* WantedPickup(const GameObject& player, const Vec3& me);
    // The tactic of the boss it fights (the roster's, made anew for each boss).
    BossTactic& TacticFor(Boss& boss);
    Seen& Track(const GameObject& enemy, float life, double now);

    // What the bot looks at, gathered now and then (defined with the bot).
    struct Census;
    std::shared_ptr<Census> census_;
    bool playing_ = false;
    bool attract_ = false;
    bool returning_ = false;  // attract mode over, the menu to load
    Decision decision_{};
    std::vector<Seen> seen_;
    std::unique_ptr<BossTactic> tactic_;
    Ref<GameObject> tacticFor_;
    Ref<GameObject> goal_;
    Ref<GameObject> room_;  // the room it explores towards
    std::vector<Ref<GameObject>> visited_;
    std::vector<Ref<GameObject>> skipped_;
    std::vector<Ref<GameObject>> taken_;  // pickups it walked over
    double skippedAt_ = 0;
    int roomsVisited_ = 0;
    int frame_ = 0;
    int menuPresses_ = 0;
    std::string lastMenu_;
    Vec3 progressFrom_{0, 0, 0};
    double progressAt_ = 0;
    double unstickUntil_ = 0;
    double swungAt_ = -1e9;
    double dashedAt_ = -1e9;
    bool awayPlanned_ = false;  // a dash away from a striker, turned to last frame
    Vec2 awayDir_{1, 0};
    double exitSince_ = -1;
    Vec2 unstickMove_{1, 0};
    Vec2 lastMove_{0, 0};
    Vec2 step_{0, 0};  // the fight's step, held a few frames
    int stepAt_ = -1000;
    // Keys it pressed last frame, let go of in this one.
    std::vector<Key> held_;
};

}  // namespace rezo

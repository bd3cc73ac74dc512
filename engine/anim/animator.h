#pragma once
// Animator: plays an animator controller on its object: keeps the parameter values, steps each
// layer's state machine (transitions on conditions and exit times, cross-fades), samples the
// clips and writes the result to the bound properties, each layer over the ones below by its
// weight; fires the clips' events as their times pass.

#include "engine/anim/animation_bindings.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <limits>
#include <string>
#include <vector>

namespace rezo {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // 1 per play-through of the clip
    float length = 0;          // seconds
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerRef controller) { SetController(std::move(controller)); }

    float speed = 1;

    const AnimatorControllerRef& controller() const { return controller_; }
    void SetController(AnimatorControllerRef controller);

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Passed as Play's time: start the state from its beginning unless it is the one playing
    // already (and not fading out), which then goes on where it is.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // Jumps to a state (on the first layer that has it when layer is -1), at `normalizedTime`
    // (0 plays it from the beginning again even when it is the state playing).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFade(const std::string& stateName, float seconds, int layer = -1);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, const std::string& stateName) const;

    // Advances by `dt` seconds (times speed) and applies the pose; Update calls it.
    void Evaluate(float dt);
    // Binds the clips' properties again and takes the current values as the rest pose.
    void Rebind();

protected:
    void Awake() override;
    void Update() override;

private:
    struct LayerState {
        int state = 0;
        float time = 0;  // seconds into the state
        int next = -1;   // cross-fading into, or -1
        float nextTime = 0;
        float fade = 0, fadeLength = 0;
        float weight = 1;
        bool started = false;
        bool entered = true;  // the state was just entered: events at its very start are due
    };
    struct Target {
        Ref<Transform> transform;
        Vec3 position{0}, euler{0}, scale{1};
        int used = 0;  // bits: 1 position, 2 rotation, 4 scale
        // The last rotation made from angles, and the angles it was made from (a part held at
        // one angle, as a clip's resting value, is turned the same way frame after frame).
        Vec3 turnedBy{0};
        Quat turn{1, 0, 0, 0};
        bool turned = false;
    };
    enum class Channel { Position, Euler, Scale, Custom };
    struct Binding {
        std::string key;  // path + "|" + property
        int target = -1;
        Channel channel = Channel::Custom;
        int axis = 0;
        AnimatedProperty custom;
        float rest = 0;
        float value = 0;
        bool bound = false;
    };

    float Param(int index) const { return params_[static_cast<size_t>(index)]; }
    int ParamIndex(const std::string& name, AnimatorParameterType type) const;
    bool Conditions(const AnimatorTransition& t) const;
    void StepLayer(size_t index, float dt);
    void Sample(const AnimationClip& clip, float time, std::vector<float>& out,
                std::vector<char>& touched) const;
    void FireEvents(const AnimatorState& state, float from, float to, bool includeStart);
    float ClipTime(const AnimatorState& s, float time) const;
    void Apply();
    int BindingIndex(const std::string& path, const std::string& property);

    AnimatorControllerRef controller_;
    std::vector<float> params_;
    std::vector<LayerState> layers_;
    std::vector<Binding> bindings_;
    std::vector<Target> targets_;
    // Per clip (by pointer), the binding of each curve.
    std::vector<std::pair<const AnimationClip*, std::vector<int>>> clipBindings_;
    bool bound_ = false;
    std::vector<float> scratch_, scratchB_;
    std::vector<Target> staged_;  // Apply's copy of the targets, kept for its capacity
    std::vector<char> touched_, touchedB_;
};

}  // namespace rezo

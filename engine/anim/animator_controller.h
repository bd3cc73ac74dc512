#pragma once
// AnimatorController: an animation state machine described in data/anim/: named float, int,
// bool and trigger parameters; layers (each with a weight, states and transitions); states that
// play a clip at a speed; transitions on parameter conditions and exit times, with a cross-fade.
// The file format is described in data/anim/README.md.

#include "engine/anim/animation_clip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rezo {

class JsonReader;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and ints as 0/1 and whole numbers
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;     // normalised time of the source state
    float duration = 0.1f;  // seconds of cross-fade
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    AnimationClipRef clip;  // may be empty: the state holds the pose
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    // A float parameter that sets the layer's weight every frame (blending one pose into
    // another through a parameter); empty for a weight set by code.
    std::string weightParameter;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int FindState(const std::string& name) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::map<std::string, AnimationClipRef> clips;

    int FindParameter(const std::string& name) const;

    // Reads a controller; a bad file throws ContentError (file, field, problem).
    static std::shared_ptr<AnimatorController> Read(JsonReader& reader, const std::string& name);
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);
    // data/anim/<name>.json, loaded once and shared.
    static std::shared_ptr<const AnimatorController> Get(const std::string& name);
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace rezo

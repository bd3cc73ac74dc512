#pragma once
// AnimationClip: key-framed curves over time, each bound to a property of a child object found by
// its path under the animated object: local position, Euler angles and scale of transforms,
// material floats of renderers, or properties other modules add (the interface's rect values);
// plus events that call named methods of the object's behaviours at given times.

#include <memory>
#include <string>
#include <vector>

namespace rezo {

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class CurveInterpolation { Linear, Smooth, Constant };

// A curve through its keys; before the first and after the last it holds their values.
struct AnimationCurve {
    std::vector<Keyframe> keys;
    CurveInterpolation interpolation = CurveInterpolation::Smooth;

    float Evaluate(float time) const;
    float length() const { return keys.empty() ? 0.0f : keys.back().time; }
};

// The property a curve drives:
//   "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z" of the transform;
//   "material._Name" or "material[N]._Name": a float of the renderer's own material (slot N);
//   anything else: a property added through AnimationBindings (for example "rect.…").
struct CurveBinding {
    std::string path;  // "" is the animated object itself; "Body/Arm" a descendant
    std::string property;
    AnimationCurve curve;
};

// An event calls the method registered under `function` (AnimationEvents) on every behaviour of
// the animated object that has it, with one optional argument.
struct AnimationEvent {
    float time = 0;
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;  // in time order
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace rezo

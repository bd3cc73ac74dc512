#pragma once
// Light: the sun (directional, along its object's +z) or a point light with a range; the lit
// shaders take the brightest directional light and the four nearest point lights.
// RenderSettings: the scene-wide look: hemisphere ambient, fog and blob-shadow strength.

#include "engine/core/behaviour.h"
#include "engine/math/types.h"

#include <vector>

namespace rezo {

enum class LightType { Directional, Point };

class Light : public Behaviour {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1;
    float range = 10;  // point lights

    static const std::vector<Light*>& All();
};

struct RenderSettings {
    Color ambientSky{0.42f, 0.46f, 0.58f, 1};
    Color ambientGround{0.20f, 0.17f, 0.16f, 1};
    Color fogColor{0.06f, 0.07f, 0.10f, 1};
    float fogStart = 30;
    float fogEnd = 90;
    bool fog = true;
    float shadowStrength = 0.55f;  // darkness of blob shadows, 0..1
    float shadowGroundHeight = 0;  // blob shadows lie on this height

    static RenderSettings& Get();
    static void Reset() { Get() = RenderSettings(); }
};

}  // namespace rezo

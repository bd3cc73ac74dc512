#pragma once
// PullController: makes a fixed number of copies of a particle effect's template when its object
// starts, so that whoever plays the effect can take a free copy instead of building one.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

#include <vector>

namespace rezo {

class PullController : public Behaviour {
public:
    TemplateRef Particles;              // set by the template
    float numberOfParticles = 0;        // how many copies; set by the template
    std::vector<Ref<GameObject>> pullParticles;

    // The copy after the last one handed out, in turn (null when there are none).
    GameObject* Next();

protected:
    void Start() override;

private:
    size_t next_ = 0;
};

}  // namespace rezo

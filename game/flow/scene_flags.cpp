/*
 * Clears two scene flags in the shared run state and returns time to normal speed.
 */
#include "game/flow/scene_flags.h"

#include "engine/core/time.h"
#include "game/core/singleton.h"

namespace rezo {

void PutBackSceneFlags() {
    Singleton& run = Singleton::Instance();
    run.SetInCinematic(false);
    run.SetIsInOniRoom(false);
    Time::SetTimeScale(1);
}

}  // namespace rezo

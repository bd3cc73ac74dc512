#pragma once
// SensorScript: the entry sensor of a boss's room. The player walking in rolls the minimap up,
// shuts the door behind them and, in the PC boss's room, starts that fight and holds the player
// a moment while its introduction plays. It fires once.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace rezo {

class BeetleBoss;
class Boss;
class Minimap;
class OniBoss;
class PCBoss;
class ScientistBoss;

class SensorScript : public Behaviour {
public:
    static constexpr float kEntryHold = 5.0f;

    Ref<GameObject> Door;  // designer-set; the room's first door when none is set
    Ref<GameObject> miniMap;
    Ref<Minimap> minimapScript;
    Ref<PCBoss> pcBoss;                // designer-set
    Ref<Boss> meatBoss;                // designer-set
    Ref<BeetleBoss> beetleBoss;        // designer-set
    Ref<OniBoss> oniBoss;              // designer-set
    Ref<ScientistBoss> scientistBoss;  // designer-set

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo

#pragma once
// DoorSystem: the sensor of a fighting room; the player walking in closes the doors and wakes the
// enemies (in a boss room: the boss), the last death opens the doors and retires the sensor for
// good. On a floor being
// built the sensor waits until the floor is complete.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <vector>

namespace rezo {

class Boss;
class Collider;
class DungeonGenerator;
class EnemiesGenerator;
class RoomScript;
class TreasureRoom;

class DoorSystem : public Behaviour {
public:
    std::vector<Ref<Collider>> doorSensors;  // the colliders of this object
    Ref<RoomScript> room;
    Ref<TreasureRoom> treasureRoom;
    Ref<EnemiesGenerator> enemiesGen;
    bool doorsClosed = false;
    Ref<GameObject> Minimap;
    Ref<class Minimap> minimapScript;
    // The boss of a boss room, once the player has walked in.
    Ref<Boss> boss;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void LateUpdate() override;

private:
    void CollectSensors();
    void RaiseMinimap(const char* trigger, bool canInteract);
    void DisableSensors();

    // The floor this room belongs to while it is being assembled and baked; the sensors wait.
    Ref<DungeonGenerator> unfinishedFloor;
};

}  // namespace rezo

#pragma once
// DoorSystem: the sensor of a fighting room; the player walking in closes the doors and wakes the
// enemies (in a boss room: the boss), the last death opens the doors and retires the sensor for
// good. On a floor being built the sensor waits until the floor is complete.
//
// No fight shuts a player in or out for good. While a room's fight is on:
// - a player standing outside the room (thrown or dashed out) finds its doors open again, and the
//   sensor waiting: walking back in closes them and the fight goes on where it was;
// - an awake enemy that has left the room's footprint is brought back to where it woke;
// - when no enemy of the room has lost life for kStalemateTime (one pacing where it cannot be
//   reached, or that cannot reach the player), every living one is brought back to where it
//   woke, in the open middle of the room.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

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
    // How long a player stands outside a fighting room before its doors open to them.
    static constexpr float kShutOutTime = 0.5f;
    // How long an awake enemy may be out of its room before it is brought back.
    static constexpr float kStrayTime = 1.0f;
    // A fight in which no enemy loses life for this long brings its enemies back.
    static constexpr float kStalemateTime = 40.0f;
    // The player counts as in the room up to this far past its footprint (its doorways); an
    // enemy as out of it once this far inside the footprint's edge is not enough (the walls).
    static constexpr float kPlayerSlack = 0.5f;
    static constexpr float kEnemyInset = -0.5f;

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
    void SetSensors(bool enabled);
    // The watches of a fight under way (above).
    void WatchTheFight();
    void OpenToPlayerOutside();
    void BringBack(GameObject& enemy, const Vec3& home);

    // The room's awake enemies, where each woke and the life it last had.
    struct Watched {
        Ref<GameObject> enemy;
        Vec3 home{0, 0, 0};
        float life = 0;
        float strayFor = 0;
    };
    std::vector<Watched> watched_;
    float outsideFor_ = 0;
    float stalemateFor_ = 0;

    // The floor this room belongs to while it is being assembled and baked; the sensors wait.
    Ref<DungeonGenerator> unfinishedFloor;
};

}  // namespace rezo

#pragma once
// DungeonGenerator: builds a floor module by module (one placement per timed step), rejecting
// overlapping footprints, then removes dead-end halls, walls and doors the rooms, bakes the
// navigation mesh and has the rooms spawn their enemies. A floor can ask that its end room lie
// past a number of fights.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"
#include "game/core/i_pre_boss_room.h"

#include <utility>
#include <vector>

namespace rezo {

class DungeonGenerator : public Behaviour, public IPreBossRoom {
public:
    static constexpr float kStepPause = 0.02f;
    static constexpr int kMaxCollisions = 350;
    static constexpr int kMaxIterations = 500;
    // Rebuilds in a row of a floor that would not fit before the game stops with its line.
    static constexpr int kMaxFailedBuilds = 20;
    static constexpr int kPlacedModuleLayer = 7;

    DungeonGenerator();

    // Designer-set.
    TemplateRef initRoomTemplate;
    std::vector<TemplateRef> roomTemplates;
    TemplateRef betaEndRoom;
    // Optional: a room joined to the end room's other exit (the final boss's, past the one
    // before it); the two are placed together or not at all.
    TemplateRef pastEndRoom;
    std::vector<TemplateRef> hallTemplates;
    int nRooms = 0;
    LayerMask roomLayer = LayerMask::Layer(kPlacedModuleLayer);
    bool tutorial = false;
    // Layers the navigation mesh walks on once the floor is complete.
    LayerMask walkableLayers = LayerMask::Everything();
    // Fights (rooms whose doors lock on their enemies) that the way from the starting room to the
    // end room passes through at least; 0 leaves the end room's place to the exit list's later half.
    int fightsBeforeEnd = 0;

    // Working state.
    Ref<GameObject> InitRoom;
    int roomIndex = 0, hallIndex = 0, exitIndex = 0;
    std::vector<Ref<GameObject>> modulesInDungeon;
    std::vector<Ref<GameObject>> pendingExits;
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> connectedExits;
    Vec3 newModulePos{0, 0, 0}, newModuleSize{0, 0, 0};
    Quat newModuleRotation = kIdentity;
    int nCollisions = 0;
    std::string lastCollidedModule;  // the template of the last module that found no room
    int dungeonIterations = 0;
    Ref<GameObject> _preBossRoom;
    // Set once the finishing sequence has run.
    bool finished = false;
    // Rooms to place when the routine began.
    int initialRooms = 0;
    // Hall exits where the end room was rejected: the same template at the same exit always is.
    std::vector<Ref<GameObject>> endRefused;
    // Rooms placed beyond `nRooms` while no exit lay past enough fights; past as many as the floor
    // was meant to have, its rooms cannot make the fights and the end room goes where it would.
    int grownRooms = 0;
    bool fightsGivenUp = false;

    void Start() override;
    void Update() override;

    void RestartScene();
    // The step limit was reached: build the floor again, or stop once it failed too often.
    void GiveUpOrRebuild();
    void DeactivatePreBossRoom() override;
    void LoadComplete();
    // How much of the floor is built, 0..1: the share of its rooms placed so far.
    float BuildProgress() const;
    // Signed angle in degrees of `direction` from +Z, growing towards +X.
    static float Azimuth(const Vec3& direction);

    // The world rectangle on the ground (x, z) that the footprints of the floor's modules cover.
    struct FloorBounds {
        Vec2 min{0, 0};
        Vec2 max{0, 0};
        bool empty = true;
    };
    FloorBounds Bounds() const;
    // Whether a placed module is a fight: a room whose doors lock while enemies it surely holds
    // are alive.
    static bool LocksForAFight(const GameObject& module);
    // Fights on the chain of joints from the starting room to `module`, `module` included (the
    // starting room never fights).
    int FightsOnTheWay(const GameObject& module) const;

private:
    Routine GenerateDungeon();
    // One step of the routine; returns false once the floor is finished.
    bool Step();
    void GenerateHall(GameObject& currentExit);
    void GenerateRoom(GameObject& currentExit);
    void GenerateBetaEndRoom(GameObject& currentExit);
    bool StepTowardsTheEnd();
    void PlaceModule(const TemplateRef& original, GameObject& currentExit);
    void ConnectExits(GameObject& currentExit, GameObject& newExit, const std::vector<GameObject*>& newModuleExits);
    bool CheckSpace(GameObject& module, const std::vector<GameObject*>& newModuleExits);
    void Finish();
    void EraseDeadEnds();
    void ReEvaluateConnections();
    void FixRooms();
    void GenerateEnemies();
    void RemovePending(const GameObject& exit);
};

}  // namespace rezo

#pragma once
// RoomScript: an ordinary room; once the floor is complete it turns each wall slot into a wall
// piece or, where its exit leads into a hall, a door.

#include "game/core/i_room_doors.h"
#include "game/dungeon/module.h"

#include "engine/core/template.h"

#include <vector>

namespace rezo {

class RoomScript : public Module, public IRoomDoors {
public:
    // Designer-set.
    int nWalls = 0;
    std::vector<Ref<GameObject>> placeHolders;
    std::vector<int> connectorsIndex;
    std::vector<Ref<GameObject>> connectors;
    std::vector<TemplateRef> closedRoads;
    TemplateRef doorModule;

    // Working state.
    int closedRoadIndex = 0;
    // The map marker's doorway marks, one per exit in exit order: an exit walled up hides its mark.
    std::vector<Ref<GameObject>> doorwayMarks;
    std::vector<bool> isConnection;
    int doorIndex = 0;
    std::vector<Ref<GameObject>> doorsInRoom;

    void Awake() override;

    // isConnection[k] becomes whether connector k is still free (active in the hierarchy).
    void EvaluateConnections();
    // Builds every wall slot in order.
    void GenerateWalls();
    std::vector<Ref<GameObject>>& DoorsInRoom() override { return doorsInRoom; }

protected:
    const char* ModuleExitTag() const override;

private:
    void GetWall(int slot);
    void PlaceWallPiece(GameObject& placeHolder);
};

}  // namespace rezo

/*
 * Closes a room's open edges once its exits are settled. EvaluateConnections must run before
 * GenerateWalls, because GetWall reads isConnection to choose between a wall piece and a door, and
 * Awake leaves every exit marked free. doorIndex steps through the exits as the exit slots come
 * up, so connectors must list the exits in the order of their slots.
 */
#include "game/dungeon/room_script.h"

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "game/core/my_tags.h"

namespace rezo {

const char* RoomScript::ModuleExitTag() const { return MyTags::EXIT_ROOM_TAG; }

void RoomScript::Awake() {
    Module::Awake();
    doorIndex = 0;
    isConnection.assign(connectors.size(), true);
}

void RoomScript::EvaluateConnections() {
    isConnection.resize(connectors.size());
    for (size_t k = 0; k < connectors.size(); ++k) {
        // A connector that is gone counts as used, just like one switched off, so its slot is
        // treated as a doorway.
        GameObject* c = connectors[k].get();
        isConnection[k] = c && c->activeInHierarchy();
    }
}

void RoomScript::GenerateWalls() {
    for (int i = 0; i < nWalls; ++i) GetWall(i);
    // The map shows only the doorways that lead somewhere.
    for (size_t k = 0; k < doorwayMarks.size() && k < isConnection.size(); ++k) {
        if (!isConnection[k]) continue;
        if (GameObject* mark = doorwayMarks[k].get()) mark->SetActive(false);
    }
}

void RoomScript::PlaceWallPiece(GameObject& placeHolder) {
    closedRoadIndex = Random::World().Range(0, static_cast<int>(closedRoads.size()));
    if (!closedRoads.empty() && closedRoads[static_cast<size_t>(closedRoadIndex)]) {
        const Transform& at = placeHolder.transform();
        Instantiate(*closedRoads[static_cast<size_t>(closedRoadIndex)], at.position(), at.rotation(), &transform());
    }
    placeHolder.SetActive(false);
}

void RoomScript::GetWall(int slot) {
    const auto i = static_cast<size_t>(slot);
    GameObject* placeHolder = i < placeHolders.size() ? placeHolders[i].get() : nullptr;
    if (!placeHolder) {
        Log::Warning("Room " + name() + ": wall slot " + std::to_string(slot) + " has no placeholder");
        return;
    }
    // With connectorsIndex 0, 1, 0, 1 and isConnection true, false, slots 0 and 2 are plain walls,
    // slot 1 is exit 0 and is walled up, and slot 3 is exit 1 and becomes a doorway.
    const bool exitSlot = i < connectorsIndex.size() && connectorsIndex[i] == 1;
    if (!exitSlot) {
        PlaceWallPiece(*placeHolder);
        return;
    }
    const auto d = static_cast<size_t>(doorIndex);
    if (d >= isConnection.size() || isConnection[d]) {
        // The exit of this slot stayed free: close it.
        PlaceWallPiece(*placeHolder);
        ++doorIndex;
        return;
    }
    if (doorModule) {
        const Transform& at = placeHolder->transform();
        GameObject& door = Instantiate(*doorModule, at.position(), at.rotation(), &transform());
        Vec3 local = door.transform().localPosition();
        local.y = 1.5f;
        door.transform().SetLocalPosition(local);
        // The shift runs along the door's own right, so it follows the way the slot is turned.
        door.transform().Translate(door.transform().right() * 7.5f, Space::World);
        // An inactive door is an open doorway until the player walks in.
        door.SetActive(false);
        doorsInRoom.emplace_back(door);
    }
    ++doorIndex;
}

}  // namespace rezo

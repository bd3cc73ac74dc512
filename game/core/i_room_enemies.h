#pragma once
// IRoomEnemies: a room's list of the enemies it holds (the dungeon's enemy generator keeps one).
// An enemy that dies or leaves takes itself off the list of the room it stands in.

namespace rezo {

class GameObject;

class IRoomEnemies {
public:
    virtual ~IRoomEnemies() = default;
    // Takes `enemy` off the list; false when it was not on it.
    virtual bool TakeOffRoomList(const GameObject& enemy) = 0;
};

}  // namespace rezo

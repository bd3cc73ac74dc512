#pragma once
// IPreBossRoom: what a floor with a room before its boss's (the dungeon's generator) does when
// the fight begins: the room before is put away.

namespace rezo {

class IPreBossRoom {
public:
    virtual ~IPreBossRoom() = default;
    virtual void DeactivatePreBossRoom() = 0;
};

}  // namespace rezo

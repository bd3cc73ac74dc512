#pragma once
// OniFloorController: the nine tiles the Oni fights on. It keeps which tiles still stand, drops
// a struck tile 3 seconds after the blow, and gives a fallen player a second chance: tiles come
// back until three stand and the player is put on the safest of the standing ones.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/render/particle_system.h"

#include <vector>

namespace rezo {

class OniBoss;

class OniFloorController : public Behaviour {
public:
    static constexpr float kTileFallDelay = 3.0f;

    std::vector<Ref<GameObject>> floorTiles = std::vector<Ref<GameObject>>(9);  // designer-set
    std::vector<int> tilesAvailable;
    TemplateRef floorFXTemplate;  // designer-set
    Ref<ParticleSystem> floorParticles;
    Ref<OniBoss> oni;  // designer-set
    bool playerReLocated = false;

    void DestroyFloorTile(int tileIndex);
    void PlayerSecondChance(GameObject& player);
    bool CheckIndex(int index) const;
    // Lights the warning glow of tile `index` (its first child): a strike is coming there.
    void MarkTile(int index, bool marked);

protected:
    void Start() override;

private:
    Routine TileDestructionEvent(float delay, int tileIndex, int serial);
    // Counts each tile's blows and restorations, so that a drop still on its way when the tile
    // comes back (a second chance) leaves the restored tile standing.
    int& TileSerial(int tileIndex);
    std::vector<int> tileSerials_;
    void RelocatePlayer(GameObject& player, int tileIndex);
    // The standing tile a player given a second chance is put on.
    int SafestTile() const;
};

}  // namespace rezo

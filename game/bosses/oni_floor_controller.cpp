#include "game/bosses/oni_floor_controller.h"

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "game/bosses/oni_boss.h"
#include "game/player/player_movement.h"

#include <algorithm>

namespace rezo {

void OniFloorController::Start() {
    playerReLocated = false;
    tilesAvailable.clear();
    for (int i = 0; i < static_cast<int>(floorTiles.size()); ++i) tilesAvailable.push_back(i);
    if (floorFXTemplate) {
        GameObject& fx = Instantiate(*floorFXTemplate, transform().position(), kIdentity, &transform());
        floorParticles = fx.GetComponent<ParticleSystem>();
    }
}

bool OniFloorController::CheckIndex(int index) const {
    return std::find(tilesAvailable.begin(), tilesAvailable.end(), index) != tilesAvailable.end();
}

void OniFloorController::MarkTile(int index, bool marked) {
    const auto i = static_cast<size_t>(index);
    GameObject* tile = i < floorTiles.size() ? floorTiles[i].get() : nullptr;
    if (tile && tile->transform().childCount() > 0) tile->transform().GetChild(0)->gameObject().SetActive(marked);
}

void OniFloorController::DestroyFloorTile(int tileIndex) {
    if (ParticleSystem* fx = floorParticles.get()) {
        if (Transform* marker = oni ? oni->TilePosition(tileIndex) : nullptr) {
            fx->transform().SetPosition(marker->position());
        }
        fx->Play();
    }
    StartCoroutine(TileDestructionEvent(kTileFallDelay, tileIndex, ++TileSerial(tileIndex)));
    std::erase(tilesAvailable, tileIndex);
}

int& OniFloorController::TileSerial(int tileIndex) {
    const auto i = static_cast<size_t>(std::max(tileIndex, 0));
    if (tileSerials_.size() <= i) tileSerials_.resize(i + 1, 0);
    return tileSerials_[i];
}

Routine OniFloorController::TileDestructionEvent(float delay, int tileIndex, int serial) {
    co_await Wait::Seconds(delay);
    if (TileSerial(tileIndex) != serial) co_return;  // brought back (or struck again) meanwhile
    const auto i = static_cast<size_t>(tileIndex);
    if (GameObject* tile = i < floorTiles.size() ? floorTiles[i].get() : nullptr) tile->SetActive(false);
}

void OniFloorController::RelocatePlayer(GameObject& player, int tileIndex) {
    Log::Info("Player relocated");
    playerReLocated = true;
    Transform* marker = oni ? oni->TilePosition(tileIndex) : nullptr;
    if (!marker) return;
    // The player put down on the tile stops falling: its fall speed goes with the fall.
    if (PlayerMovement* movement = player.GetComponent<PlayerMovement>()) movement->playerVelocity = Vec3{0, 0, 0};
    player.transform().SetPosition(marker->position() + Vec3{0, 0.2f, 0});
}

void OniFloorController::PlayerSecondChance(GameObject& player) {
    Log::Info("Player Second chance");
    const int count = static_cast<int>(floorTiles.size());
    if (count == 0) return;
    while (static_cast<int>(tilesAvailable.size()) < std::min(3, count)) {
        const int index = Random::RangeInt(0, count);
        if (CheckIndex(index)) continue;
        if (GameObject* tile = floorTiles[static_cast<size_t>(index)].get()) tile->SetActive(true);
        ++TileSerial(index);
        MarkTile(index, false);
        tilesAvailable.push_back(index);
        if (!playerReLocated) RelocatePlayer(player, index);
    }
    if (!playerReLocated) {
        int index = Random::RangeInt(0, count);
        while (!CheckIndex(index)) index = Random::RangeInt(0, count);
        RelocatePlayer(player, index);
    }
    if (OniBoss* boss = oni.get()) {
        boss->DeactivateAttackCol();
        boss->RestorePhaseBeforeFall();
    }
}

}  // namespace rezo

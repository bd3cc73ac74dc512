#include "game/bosses/oni_floor_controller.h"

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "game/bosses/oni_boss.h"
#include "game/player/player_movement.h"

#include <glm/geometric.hpp>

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
    // A negative index turns into a huge size_t (-1 becomes the largest one), so the single size
    // comparison below rejects both ends of the range.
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
    // The 0.2 sets the player slightly above the marker: a marker at height 0 puts the player at
    // 0.2.
    player.transform().SetPosition(marker->position() + Vec3{0, 0.2f, 0});
}

int OniFloorController::SafestTile() const {
    const OniBoss* boss = oni.get();
    const float spacing = boss ? boss->TileSpacing() : 0;
    const Vec3 oniAt = boss ? boss->transform().position() : Vec3{0, 0, 0};
    auto centre = [&](int i) {
        const Transform* marker = boss ? boss->TilePosition(i) : nullptr;
        return marker ? marker->position() : Vec3{0, 0, 0};
    };
    auto level = [](Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); };
    int best = tilesAvailable.empty() ? 0 : tilesAvailable.front();
    float bestScore = -1e9f;
    for (int i : tilesAvailable) {
        const float fromOni = level(centre(i), oniAt);
        int neighbours = 0;
        for (int j : tilesAvailable) {
            if (j != i && level(centre(i), centre(j)) < spacing * 1.2f) ++neighbours;
        }
        // Under the Oni or beside it counts as worst; otherwise neighbours first, then distance.
        const float clear = spacing > 0 && fromOni < spacing * 0.75f ? -100.0f : 0.0f;
        const float score = clear + static_cast<float>(neighbours) + (spacing > 0 ? fromOni / spacing : fromOni) * 0.5f;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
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
    }
    // The player goes on the safest standing tile: among those clear of the Oni, the one with
    // the most standing neighbours to land on, farther from the Oni on a tie. A random tile or
    // the first one brought back may be an edge tile beside the Oni, whose next blow throws the
    // player off again.
    RelocatePlayer(player, SafestTile());
    if (OniBoss* boss = oni.get()) {
        boss->DeactivateAttackCol();
        boss->RestorePhaseBeforeFall();
    }
}

}  // namespace rezo

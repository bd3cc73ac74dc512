#pragma once
// Seedable deterministic random numbers (PCG32), plus the run-wide source the game draws from.

#include "engine/math/types.h"

#include <cstdint>

namespace rezo {

// A PCG32 random source: the same seed gives the same sequence on every platform and library
// version, which replays and seeded runs rely on. Not thread-safe; give each thread its own.
class Random {
public:
    explicit Random(uint64_t seed);

    // Restarts the sequence as a fresh Random(seed) would.
    void Seed(uint64_t seed);

    // The next 32 raw bits.
    uint32_t NextUInt();

    // An integer in [min, max): max is never returned. min >= max returns min.
    int Range(int min, int max);
    // A float in [min, max], both ends included, so Range(2, 2) == 2. Swapped bounds also give a
    // value between them.
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();
    // A point inside or on the unit circle, uniformly over its area.
    Vec2 InsideUnitCircle();
    // A point inside or on the unit sphere, uniformly over its volume.
    Vec3 InsideUnitSphere();
    // A point on the unit sphere (length 1), uniformly over its surface.
    Vec3 OnUnitSphere();
    // A rotation drawn uniformly over all rotations.
    Quat Rotation();
    // True with the given probability in percent: Chance(0) is never, Chance(100) always.
    bool Chance(float percent);

    // --- The run-wide sources: `--seed N` seeds both; before any InitState they are as seeded
    // with 0. Global() is play's (bullets, hits, drops); World() is for what must come out the
    // same whatever the player does (the floors' layout and contents), so no shot fired while a
    // floor is built can change it.

    static void InitState(uint64_t seed);
    // The seed of the last InitState (0 before any).
    static uint64_t initialSeed();
    static Random& Global();
    static Random& World();
    static int RangeInt(int min, int max) { return Global().Range(min, max); }
    static float RangeFloat(float min, float max) { return Global().Range(min, max); }
    static float Value01() { return Global().Value(); }

private:
    // A float in [0, 1): the top 24 bits over 2^24.
    float ValueBelowOne();

    uint64_t state_ = 0;
};

}  // namespace rezo

#pragma once
// ParticleSystem: many short-lived soft dots (muzzle flashes, sparks, explosions, heals, smoke).
// Emits at a rate and in timed bursts over a duration (looping or once), from a point, sphere,
// hemisphere or cone; each particle has a lifetime, speed and size drawn from a range, falls with
// gravity, slows with drag, and grows or shrinks and changes colour over its life.
// Play and Stop act on child particle systems too, so an effect can be made of several.

#include "engine/render/renderer.h"

#include <vector>

namespace rezo {

// A value drawn uniformly between min and max.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    // --- main ---
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    MinMax startLifetime{1.0f};
    MinMax startSpeed{3.0f};
    MinMax startSize{0.3f};
    MinMax startRotation{0.0f};  // degrees
    Color startColor = Color::white;
    Color startColorAlt = Color::white;  // each particle takes a colour between the two
    float gravityModifier = 0;           // times 9.81 downwards
    float drag = 0;                      // fraction of speed lost per second
    int maxParticles = 1000;
    bool worldSpace = true;
    // --- emission ---
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // --- shape: the emitter points along its object's +z (the cone opens around it) ---
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // degrees, cone
    float shapeRadius = 0.1f;
    // --- over the lifetime: size and colour multipliers from birth to death ---
    float sizeOverLifeStart = 1, sizeOverLifeEnd = 1;
    Color colorOverLifeStart = Color::white;
    Color colorOverLifeEnd = Color::white;
    float rotationSpeed = 0;  // degrees per second

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // True from Play until it has stopped emitting and its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }

    // Advances the simulation (Update calls it with the frame time).
    void Simulate(float dt);

    Bounds bounds() const override;
    void Collect(const RenderView& view, DrawList& list) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age, lifetime, size, rotation;
        Color color;
    };
    void Spawn(int count);
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool awakePlayed_ = false;
    Mesh quads_;
};

}  // namespace rezo

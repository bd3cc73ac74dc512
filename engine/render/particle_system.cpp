/*
 * Simulates particles on the CPU and turns them into billboards rebuilt at each visible
 * collection. Update passes the frame time to Simulate, which ages and moves the living first and
 * spawns afterwards, so new particles leave that step at age 0. emitting_ gates the bursts and the
 * rate, while playing_ lasts until the final particle has died too. Positions are stored in world
 * or local space according to worldSpace, and Spawn, Simulate, bounds and Collect must agree on
 * it.
 */
#include "engine/render/particle_system.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/ribbon.h"

#include <cmath>

namespace rezo {
namespace {
MaterialRef DefaultParticleMaterial() {
    static MaterialRef m = MakeMaterial("Rezo/Particle", Color::white, "Particle-Default");
    return m;
}
// Effects draw from their own generator so they never disturb the game's seeded draws.
float Draw01() {
    // Shared by all callers without locking, so draws must stay on one thread. It must start
    // non-zero, because shifts and xors keep zero at zero.
    static uint64_t state = 0x9e3779b97f4a7c15ull;
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
}
float DrawRange(const MinMax& r) { return r.min + (r.max - r.min) * Draw01(); }
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Vec3 RandomUnit() {
    const float z = Draw01() * 2 - 1, a = Draw01() * Mathf::PI * 2;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

ParticleSystem::ParticleSystem() {
    castShadows = false;
    SetSharedMaterial(DefaultParticleMaterial());
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // A system already emitting is left alone, so repeated calls don't restart its cycle; one
        // that is only fading out starts a new cycle and keeps its old particles.
        if (p->playing_ && p->emitting_) continue;
        p->playing_ = true;
        p->emitting_ = true;
        p->cycleTime_ = 0;
        p->emitDebt_ = 0;
        p->nextBurst_ = 0;
        p->awakePlayed_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            p->particles_.clear();
            // After a plain stop playing_ stays true, and Simulate drops it once the last particle
            // dies.
            p->playing_ = false;
        }
        p->awakePlayed_ = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::OnEnable() {
    // An earlier Play or Stop cancels the automatic start, so enabling the object again doesn't
    // replay the effect.
    if (playOnAwake && !awakePlayed_) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Spawn(int count) {
    const Transform& t = transform();
    const Mat4 m = t.localToWorldMatrix();
    const Quat rot = t.rotation();
    const float tanAngle = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec3 dir{0, 0, 1}, pos{0, 0, 0};
        switch (shape) {
            case ParticleShape::Point:
                dir = RandomUnit();
                break;
            case ParticleShape::Sphere:
                dir = RandomUnit();
                // The cube root evens out the density by volume; a plain draw would crowd the
                // centre, as half the radius encloses only an eighth of the volume.
                pos = dir * shapeRadius * std::cbrt(Draw01());
                break;
            case ParticleShape::Hemisphere:
                dir = RandomUnit();
                if (dir.z < 0) dir.z = -dir.z;
                pos = dir * shapeRadius * std::cbrt(Draw01());
                break;
            case ParticleShape::Cone: {
                const float a = Draw01() * Mathf::PI * 2, r = std::sqrt(Draw01());
                const Vec2 disc{std::cos(a) * r, std::sin(a) * r};
                pos = Vec3(disc * shapeRadius, 0);
                // Direction follows the place on the disc: straight ahead from the centre, tilted
                // by the full shapeAngle at the rim.
                dir = glm::normalize(Vec3(disc * tanAngle, 1));
                break;
            }
        }
        Particle p;
        p.position = worldSpace ? Vec3(m * Vec4(pos, 1)) : pos;
        // In world space only the rotation is applied, so the object's scale shifts the spawn
        // point but leaves the speed alone.
        p.velocity = (worldSpace ? rot * dir : dir) * DrawRange(startSpeed);
        p.age = 0;
        p.lifetime = std::max(DrawRange(startLifetime), 0.01f);
        p.size = DrawRange(startSize);
        p.rotation = DrawRange(startRotation) * Mathf::Deg2Rad;
        p.color = Mix(startColor, startColorAlt, Draw01());
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the living.
    const Vec3 g = Vec3(0, -9.81f * gravityModifier, 0);
    // Local particles turn with their object, so gravity is turned the opposite way to keep
    // pulling down in the world.
    const Vec3 gLocal = worldSpace ? g : Vec3(glm::inverse(transform().rotation()) * g);
    // Floored at 0 so strong drag stops a particle instead of reversing it: drag 20 over 0.1 s
    // would otherwise give -1.
    const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gLocal * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += rotationSpeed * Mathf::Deg2Rad * dt;
        // Survivors slide down over the dead in order; w never passes i, so no unread particle is
        // overwritten.
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (emitting_) {
        const float before = cycleTime_;
        cycleTime_ += dt;
        // Bursts due within this step, wrapping over looped cycles.
        while (true) {
            // Only the front burst is tested, so bursts must be sorted by time; a late one in
            // front holds back those behind it.
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_) {
                if (bursts[nextBurst_].time >= before || before == 0) Spawn(bursts[nextBurst_].count);
                ++nextBurst_;
            }
            if (cycleTime_ < duration) break;
            if (!loop) {
                emitting_ = false;
                break;
            }
            cycleTime_ -= duration;
            nextBurst_ = 0;
            // Subtracting a zero duration makes no progress, so without this exit the loop would
            // never end.
            if (duration <= 0) break;
        }
        if (emitting_) {
            // Carries the fraction of a particle between steps: at 10 per second, a 0.05 s step
            // adds 0.5, so the first step spawns none and the second spawns one.
            emitDebt_ += rateOverTime * dt;
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Spawn(n);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return {transform().position(), Vec3(0)};
    const Mat4 m = worldSpace ? Mat4(1.0f) : transform().localToWorldMatrix();
    Bounds b{Vec3(m * Vec4(particles_[0].position, 1)), Vec3(0)};
    float big = 0;
    for (const Particle& p : particles_) {
        b.Encapsulate(Vec3(m * Vec4(p.position, 1)));
        big = std::max(big, p.size);
    }
    // Positions alone would let the edges of outer particles be culled. Size changes linearly over
    // life, so its largest multiplier is at one of the two ends.
    b.extents += Vec3(big * std::max(sizeOverLifeStart, sizeOverLifeEnd));
    return b;
}

void ParticleSystem::Collect(const RenderView& view, DrawList& list) {
    if (particles_.empty() || !view.Sees(bounds())) return;
    quads_.vertices.clear();
    quads_.indices.clear();
    const Mat4 m = worldSpace ? Mat4(1.0f) : transform().localToWorldMatrix();
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const float size = p.size * (sizeOverLifeStart + (sizeOverLifeEnd - sizeOverLifeStart) * t);
        const Color over = Mix(colorOverLifeStart, colorOverLifeEnd, t);
        const Color c{p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a};
        AppendBillboard(quads_, Vec3(m * Vec4(p.position, 1)), size, p.rotation, c, view);
    }
    quads_.MarkChanged();
    // The vertices were already placed in world space above, hence the identity matrix.
    AddMesh(quads_, Mat4(1.0f), view, list);
}

}  // namespace rezo

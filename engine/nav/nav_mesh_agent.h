#pragma once
// NavMeshAgent: moves its object over the navigation mesh towards a destination, steering
// around other agents (DetourCrowd), every frame after Update, routines and invocations. An
// agent that starts off the mesh is placed at the nearest mesh point within reach, or stays put
// and says so in the log (isOnNavMesh() false).

#include "engine/core/component.h"
#include "engine/math/types.h"

#include <cstdint>

namespace rezo {

class NavWorld;

// The settings of a new agent.
struct AgentDef {
    float speed = 3.5f;          // top speed, units / s
    float acceleration = 8;      // units / s^2
    float angularSpeed = 120;    // degrees / s, turning to face where it goes
    float stoppingDistance = 0;  // stops this near the destination
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0;        // the object's origin above the mesh
    bool updateRotation = true;  // turn the object to face its velocity
};

class NavMeshAgent : public Component {
public:
    // How far from the mesh an agent (or a destination) may be and still be placed on it.
    static constexpr float kPlacementReach = 5.0f;

    NavMeshAgent() = default;
    explicit NavMeshAgent(const AgentDef& def) : def_(def) {}
    ~NavMeshAgent() override;

    // Sets the point to walk to (moved onto the mesh); false when it is off the mesh or the
    // agent is not on one.
    bool SetDestination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    void ResetPath();

    float speed() const { return def_.speed; }
    void SetSpeed(float value);
    float acceleration() const { return def_.acceleration; }
    void SetAcceleration(float value);
    float angularSpeed() const { return def_.angularSpeed; }
    void SetAngularSpeed(float value) { def_.angularSpeed = value; }
    float stoppingDistance() const { return def_.stoppingDistance; }
    void SetStoppingDistance(float value) { def_.stoppingDistance = value; }
    float radius() const { return def_.radius; }
    void SetRadius(float value);
    float height() const { return def_.height; }
    void SetHeight(float value);
    float baseOffset() const { return def_.baseOffset; }
    void SetBaseOffset(float value) { def_.baseOffset = value; }
    bool updateRotation() const { return def_.updateRotation; }
    void SetUpdateRotation(bool value) { def_.updateRotation = value; }
    // A stopped agent keeps its path but brakes to a halt.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool value);

    Vec3 velocity() const;
    // Along the path to the destination (0 without one).
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Places the agent at once (on the mesh point nearest to `position`); false when none is
    // within reach.
    bool Warp(const Vec3& position);

protected:
    void OnComponentActivated() override;
    void OnComponentDeactivated() override;
    void OnComponentDestroyed() override;

private:
    friend class NavWorld;
    void ParametersChanged();

    AgentDef def_;
    Vec3 destination_{0, 0, 0};
    Vec3 target_{0, 0, 0};  // the destination moved onto the mesh
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    bool active_ = false;
    bool warnedOffMesh_ = false;
    int crowdIndex_ = -1;
    uint64_t syncedVersion_ = 0;
};

}  // namespace rezo

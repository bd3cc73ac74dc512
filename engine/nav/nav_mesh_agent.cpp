/*
 * Holds an agent's settings and wishes and passes them to NavWorld, which does the moving.
 * Activation enters the agent in the world's list, and deactivation or destruction takes it out.
 * Setters write the local state first, so it still counts when the agent is placed later.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/game_object.h"
#include "engine/nav/nav_world.h"

namespace rezo {

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::SetDestination(const Vec3& target) {
    destination_ = target;
    // Stays set even when false is returned, so a later Build or Warp that places the agent can
    // request the destination again.
    hasPath_ = true;
    NavWorld* world = NavWorld::Find();
    if (!world || crowdIndex_ < 0) return false;
    return world->RequestDestination(*this);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    arrived_ = false;
    if (NavWorld* world = NavWorld::Find()) world->HaltAgent(*this);
}

void NavMeshAgent::ParametersChanged() {
    if (NavWorld* world = NavWorld::Find()) world->UpdateParameters(*this);
}

void NavMeshAgent::SetSpeed(float value) {
    def_.speed = value;
    ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float value) {
    def_.acceleration = value;
    ParametersChanged();
}

void NavMeshAgent::SetRadius(float value) {
    def_.radius = value;
    ParametersChanged();
}

void NavMeshAgent::SetHeight(float value) {
    def_.height = value;
    ParametersChanged();
}

void NavMeshAgent::SetIsStopped(bool value) {
    if (value == stopped_) return;
    stopped_ = value;
    if (hasPath_) {
        // One call serves both directions: RequestDestination reads stopped_ and asks for either
        // zero velocity or the stored target.
        if (NavWorld* world = NavWorld::Find()) world->RequestDestination(*this);
    }
}

Vec3 NavMeshAgent::velocity() const {
    NavWorld* world = NavWorld::Find();
    return world ? world->AgentVelocity(*this) : Vec3(0);
}

float NavMeshAgent::remainingDistance() const {
    NavWorld* world = NavWorld::Find();
    return world ? world->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavWorld* world = NavWorld::Find();
    if (!world || !active_) {
        transform().SetPosition(position);
        return false;
    }
    // Lets a failed warp log again even if an earlier placement already did.
    warnedOffMesh_ = false;
    if (!world->PlaceAgent(*this, position)) return false;
    if (hasPath_) world->RequestDestination(*this);
    return true;
}

void NavMeshAgent::OnComponentActivated() { NavWorld::Get().AddAgent(*this); }

void NavMeshAgent::OnComponentDeactivated() {
    if (NavWorld* world = NavWorld::Find()) world->RemoveAgent(*this);
}

void NavMeshAgent::OnComponentDestroyed() {
    // Does nothing after a deactivation, because RemoveAgent ignores inactive agents.
    if (NavWorld* world = NavWorld::Find()) world->RemoveAgent(*this);
}

}  // namespace rezo

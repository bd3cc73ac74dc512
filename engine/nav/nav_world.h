#pragma once
// NavWorld: the navigation mesh and the crowd of agents of one runtime, as a frame system made
// on first use and gone with its runtime. The crowd moves in AfterInvocations (after Update,
// routines and invocations, before LateUpdate), by the scaled frame time.

#include "engine/core/runtime.h"
#include "engine/math/types.h"
#include "engine/nav/nav_mesh.h"

#include <memory>
#include <vector>

class dtNavMesh;

namespace rezo {

class NavMeshAgent;

class NavWorld final : public FrameSystem {
public:
    NavWorld();
    ~NavWorld() override;

    static NavWorld& Get();
    static NavWorld* Find();

    // Bakes the triangles (three vertices each, wound so that (v1 - v0) x (v2 - v0) points out
    // of the solid: up for a floor). Returns false, and logs why, when nothing was baked.
    bool Build(const std::vector<Vec3>& triangles, const NavMeshBuildSettings& settings, const Scene* from = nullptr);
    void Clear();
    bool hasMesh() const;
    int polygonCount() const;
    bool SamplePosition(const Vec3& source, const Vec3& reach, Vec3& out) const;
    bool CalculatePath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const;

    // Advances the crowd by dt and moves the agents' objects.
    void UpdateAgents(float dt);
    void AfterInvocations() override;
    // A mesh baked from a scene goes with it.
    void SceneUnloading(Scene& scene) override;

    // --- called by agents ---
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool PlaceAgent(NavMeshAgent& agent, const Vec3& position);
    bool RequestDestination(NavMeshAgent& agent);
    void HaltAgent(NavMeshAgent& agent);
    void UpdateParameters(NavMeshAgent& agent);
    Vec3 AgentVelocity(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;

    size_t agentCount() const { return agents_.size(); }
    // The baked Detour mesh (null before a bake), for tools that query it directly.
    dtNavMesh* detourNavMesh() const;

    struct Impl;

private:
    // Turns the crowd's avoidance search off for agents that hold still this step, on for the rest.
    void SkipIdleAvoidance();

    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;      // active agents, creation order
    std::vector<NavMeshAgent*> passAgents_;  // the agents of the pass after a crowd step
    const Scene* builtFrom_ = nullptr;
};

}  // namespace rezo

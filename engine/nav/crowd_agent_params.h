#pragma once
// How the navigation world's crowd moves its agents: the crowd's size, and the DetourCrowd
// parameters an agent's definition turns into (steering, avoidance, separation).

#include "engine/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

namespace rezo {

inline constexpr int kMaxCrowdAgents = 512;
// A wider agent is steered as one of this radius.
inline constexpr float kMaxCrowdAgentRadius = 3.0f;

dtCrowdAgentParams CrowdAgentParams(const AgentDef& def);

}  // namespace rezo

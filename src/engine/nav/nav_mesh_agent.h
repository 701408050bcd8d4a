#pragma once
// A navigation agent: moves its object along paths on its scene's navigation mesh, under its area mask, at
// its speed and turn rate, in the navigation phase of the frame. Without a mesh it moves straight.
//
//   agent->SetSpeed(speed * buff);
//   agent->SetDestination(stop->position());        // every frame is fine: an unchanged goal is not
//   replanned if (!agent->pathPending() && agent->remainingDistance() < 0.5f) ...
//
// A destination is planned in the next navigation phase (pathPending() until then). The path is planned
// again when the goal, the area mask or the mesh changes, or when something else moved the object (a tween
// while the agent is on, say). A goal that stays within kMoveEndReach of the one last searched for (one
// that follows someone) keeps the path and moves its end, as long as a walk over the mesh from the old end
// gets there; farther off, the way is searched again. A goal it
// cannot reach under its mask takes it as near as the mesh allows; pathStatus() then says Partial. Disabling
// the agent (or its object) stops it and forgets its path; on enabling it starts from wherever its object is.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_agent_motion.h"
#include "engine/nav/nav_types.h"

namespace eng {

class NavMesh;
class NavigationSystem;

class NavMeshAgent final : public Behaviour {
public:
    static constexpr float kMoveEndReach = 0.5f;

    ~NavMeshAgent() override;

    float speed() const { return motion_.speed; }
    void SetSpeed(float speed) { motion_.speed = speed; }
    // Degrees per second.
    float angularSpeed() const { return motion_.angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { motion_.angularSpeed = degreesPerSecond; }
    float acceleration() const { return motion_.acceleration; }
    void SetAcceleration(float acceleration) { motion_.acceleration = acceleration; }
    float stoppingDistance() const { return motion_.stoppingDistance; }
    void SetStoppingDistance(float distance) { motion_.stoppingDistance = distance; }
    // Bit i allows area i.
    std::uint32_t areaMask() const { return motion_.areaMask; }
    void SetAreaMask(std::uint32_t mask);
    // Holds the agent where it is; its path is kept.
    bool isStopped() const { return motion_.isStopped; }
    void SetIsStopped(bool stopped) { motion_.isStopped = stopped; }

    // Asks for a path to the goal. False (and logged) when the agent is not active and enabled or the goal
    // is not finite.
    bool SetDestination(Vector3 goal);
    // The goal asked for while it is pending, else the end of the current path (the agent's own position
    // without one).
    Vector3 destination() const;
    // Puts the object there at once and forgets the path. False when a mesh exists and the point is not on
    // it (the object is moved all the same).
    bool Warp(Vector3 position);
    void ResetPath();

    bool pathPending() const { return pending_; }
    // True until the agent has come within its stopping distance of the end of its path.
    bool hasPath() const { return motion_.hasPath(); }
    NavPathStatus pathStatus() const { return motion_.pathStatus(); }
    // Along the path; while a path is pending, the straight distance to the goal asked for.
    float remainingDistance() const;
    Vector3 velocity() const { return motion_.velocity; }
    Vector3 steeringTarget() const { return motion_.steeringTarget(); }
    const std::vector<Vector3>& pathCorners() const { return motion_.corners(); }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class NavigationSystem;

    // One navigation phase: adopt outside moves, plan when asked, move, write the transform.
    void Step(float deltaTime, const NavMesh* mesh, std::uint64_t meshGeneration);
    void TakeTransform();
    void Ask(Vector3 goal, bool nearGoal);

    NavigationSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    NavAgentMotion motion_;
    bool pending_ = false;
    // The pending goal is the planned one moved a little: moving the path's end may do.
    bool pendingNearGoal_ = false;
    Vector3 pendingGoal_;
    bool hasGoal_ = false;  // a goal was planned (and is re-planned on changes)
    Vector3 goal_;
    Vector3 searchedGoal_;  // the goal of the last path search
    std::uint64_t plannedGeneration_ = 0;
    // What this agent last wrote to (or read from) its transform; anything else is an outside move.
    Vector3 writtenPosition_;
    Quaternion writtenRotation_;
};

}  // namespace eng

#pragma once
// The motion of one navigation agent, as plain state stepped with the frame time; the agent component keeps
// one of these and copies position and rotation to its transform.
//
// The agent follows the path corners at up to `speed`, reaching it with `acceleration` and braking on the
// last leg so that it stops `stoppingDistance` short of the goal; it turns toward its heading by at most
// `angularSpeed` degrees per second. Lowering `speed` (to 0, say) takes effect at once. Without a mesh a
// destination is reached in a straight line.

#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_types.h"

namespace eng {

class NavMesh;

struct NavAgentMotion {
    float speed = 3.5f;
    float angularSpeed = 120.0f;
    // Units per second squared; 0 or less reaches the speed at once.
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    std::uint32_t areaMask = NavArea::kAllAreas;
    // Holds the agent where it is, keeping its path.
    bool isStopped = false;

    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;

    // Plans to `goal` on the mesh under `areaMask`, or straight there when `mesh` is null. An Invalid result
    // (start off the mesh) leaves the agent without a path.
    NavPathStatus SetDestination(Vector3 goal, const NavMesh* mesh);
    // Follows the given corners; the first is usually the start.
    void SetCorners(std::vector<Vector3> corners, NavPathStatus status = NavPathStatus::Complete);
    // Moves the end of a complete path on `mesh` to `goal` when a walk over allowed areas gets there from
    // the old end (NavMesh::MovePathEnd); false, the path as it was, otherwise.
    bool MoveGoal(Vector3 goal, const NavMesh& mesh);
    void ResetPath();
    // Moves at once and forgets the path and the velocity.
    void Warp(Vector3 to);

    void Update(float deltaTime);

    // True until the agent has come within the stopping distance of the end of its path.
    bool hasPath() const { return next_ < corners_.size(); }
    NavPathStatus pathStatus() const { return status_; }
    // Along the remaining corners; once arrived, the straight distance left to the goal; 0 without a path.
    float remainingDistance() const;
    // The corner being steered to (the position when there is none).
    Vector3 steeringTarget() const { return hasPath() ? corners_[next_] : position; }
    // The end of the current path (the position when there is none).
    Vector3 destination() const { return corners_.empty() ? position : corners_.back(); }
    const std::vector<Vector3>& corners() const { return corners_; }

private:
    std::vector<Vector3> corners_;
    std::uint64_t endPolygon_ = 0;
    std::size_t next_ = 0;
    NavPathStatus status_ = NavPathStatus::Invalid;
};

}  // namespace eng

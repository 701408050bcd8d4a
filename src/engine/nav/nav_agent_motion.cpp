#include "engine/nav/nav_agent_motion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/nav/nav_mesh.h"

namespace eng {
namespace {

// Corners closer than this to the agent count as reached.
constexpr float kCornerReached = 1e-4f;

float Sanitized(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

NavPathStatus NavAgentMotion::SetDestination(Vector3 goal, const NavMesh* mesh) {
    if (!std::isfinite(goal.x) || !std::isfinite(goal.y) || !std::isfinite(goal.z)) {
        ResetPath();
        return status_;
    }
    if (!mesh) {
        SetCorners({goal}, NavPathStatus::Complete);
        return status_;
    }
    NavPath path = mesh->FindPath(position, goal, areaMask);
    if (path.status == NavPathStatus::Invalid) {
        ResetPath();
        return status_;
    }
    SetCorners(std::move(path.corners), path.status);
    endPolygon_ = path.endPolygon;
    return status_;
}

void NavAgentMotion::SetCorners(std::vector<Vector3> corners, NavPathStatus status) {
    corners_ = std::move(corners);
    endPolygon_ = 0;
    next_ = 0;
    status_ = corners_.empty() ? NavPathStatus::Invalid : status;
}

bool NavAgentMotion::MoveGoal(Vector3 goal, const NavMesh& mesh) {
    if (status_ != NavPathStatus::Complete || corners_.size() < 2) return false;
    if (!mesh.MovePathEnd(corners_.back(), endPolygon_, goal, areaMask)) return false;
    // An agent that had arrived walks on to the moved end.
    if (next_ >= corners_.size()) next_ = corners_.size() - 1;
    return true;
}

void NavAgentMotion::ResetPath() {
    corners_.clear();
    endPolygon_ = 0;
    next_ = 0;
    status_ = NavPathStatus::Invalid;
    velocity = Vector3();
}

void NavAgentMotion::Warp(Vector3 to) {
    ResetPath();
    position = to;
}

float NavAgentMotion::remainingDistance() const {
    if (!hasPath()) return corners_.empty() ? 0.0f : Vector3::Distance(position, corners_.back());
    float distance = Vector3::Distance(position, corners_[next_]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i)
        distance += Vector3::Distance(corners_[i - 1], corners_[i]);
    return distance;
}

void NavAgentMotion::Update(float deltaTime) {
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    while (hasPath() && Vector3::Distance(position, corners_[next_]) <= kCornerReached) ++next_;
    if (!hasPath() || isStopped) {
        velocity = Vector3();
        return;
    }

    const float remaining = remainingDistance();
    const float stopping = Sanitized(stoppingDistance);
    const float travel = remaining - stopping;
    if (travel <= 0.0f) {
        // Close enough: the path is done.
        next_ = corners_.size();
        velocity = Vector3();
        return;
    }

    const float maxSpeed = Sanitized(speed);
    const float accel = Sanitized(acceleration);
    float target = maxSpeed;
    // Braking that ends at the stopping point: v^2 = 2 a d.
    if (accel > 0.0f) target = std::min(target, std::sqrt(2.0f * accel * travel));
    // Speeding up takes time; a lower cap (braking, a new speed) applies at once.
    float current = velocity.magnitude();
    float newSpeed = accel > 0.0f ? std::min(current + accel * deltaTime, target) : target;
    // Once within 2 a dt^2 the braking speed covers the rest in one step, so the agent does arrive.
    float step = std::min(newSpeed * deltaTime, travel);

    // A step that ends the path lands exactly on the goal, whatever the rounding of the distances.
    const bool arriving = step >= travel && stopping == 0.0f;
    const Vector3 start = position;
    Vector3 heading;
    while (step > 0.0f && hasPath()) {
        Vector3 toCorner = corners_[next_] - position;
        float distance = toCorner.magnitude();
        heading = toCorner;
        if (distance <= step || (arriving && next_ + 1 == corners_.size())) {
            position = corners_[next_];
            step -= distance;
            ++next_;
        } else {
            position += toCorner * (step / distance);
            step = 0.0f;
        }
    }
    velocity = (position - start) / deltaTime;
    if (remainingDistance() <= stopping + kCornerReached) {
        if (stopping == 0.0f) position = corners_.back();
        next_ = corners_.size();
        velocity = Vector3();
    }

    Vector3 flat{heading.x, 0.0f, heading.z};
    if (flat.sqrMagnitude() > 1e-12f) {
        Quaternion facing = Quaternion::LookRotation(flat);
        rotation = Quaternion::RotateTowards(rotation, facing, Sanitized(angularSpeed) * deltaTime);
    }
}

}  // namespace eng

/*
 * Turns requests for a destination into movement of the object's transform. SetDestination, a
 * changed mask and outside moves only record a goal through Ask; Step then plans it, advances the
 * motion and writes the pose back. While a goal waits to be planned it is kept apart from the one
 * the current path was made for. The pose last written is remembered, so that the next Step can
 * tell the agent's own move from somebody else's.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Compared exactly: the remembered pose was read back from the transform, so a difference of any
// size is an outside move.
bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (system_) system_->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    motion_.ResetPath();
    pending_ = false;
    hasGoal_ = false;
    // Taken before the agent is registered, so its first Step finds the pose it expects.
    TakeTransform();
    NavigationSystem::Of(*engine).AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->RemoveAgent(this);
    motion_.ResetPath();
    pending_ = false;
    hasGoal_ = false;
}

void NavMeshAgent::TakeTransform() {
    const Transform* t = transform();
    motion_.position = writtenPosition_ = t->position();
    motion_.rotation = writtenRotation_ = t->rotation();
}

void NavMeshAgent::SetAreaMask(std::uint32_t mask) {
    if (mask == motion_.areaMask) return;
    motion_.areaMask = mask;
    // The path may cross areas the new mask leaves out.
    if (hasGoal_ && !pending_) Ask(goal_, false);
}

// A later call replaces the waiting goal, so several requests between two Steps cost one plan.
void NavMeshAgent::Ask(Vector3 goal, bool nearGoal) {
    pending_ = true;
    pendingNearGoal_ = nearGoal;
    pendingGoal_ = goal;
}

bool NavMeshAgent::SetDestination(Vector3 goal) {
    if (!isActiveAndEnabled() || !system_) {
        Log::Format(LogLevel::Warning, "NavMeshAgent on '{}': SetDestination on an agent that is not active",
                    name());
        return false;
    }
    if (!Finite(goal)) {
        Log::Format(LogLevel::Error, "NavMeshAgent on '{}': destination is not finite; ignored", name());
        return false;
    }
    // Asked again for the goal it already has: keep the path (game code asks every frame). A goal that
    // follows someone moves a little each frame: its path's end may follow it.
    const bool kept =
        hasGoal_ && (!pending_ || pendingNearGoal_) && motion_.pathStatus() != NavPathStatus::Invalid;
    if (kept && !pending_ && Same(goal, goal_)) return true;
    // Measured from the goal last searched for, so small moves add up. A goal drifting 0.2 a frame
    // has the path's end moved at 0.2 and 0.4, and is searched for again at 0.6.
    Ask(goal, kept && Vector3::Distance(goal, searchedGoal_) < kMoveEndReach);
    return true;
}

Vector3 NavMeshAgent::destination() const {
    if (pending_) return pendingGoal_;
    return motion_.destination();
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!Finite(position)) {
        Log::Format(LogLevel::Error, "NavMeshAgent on '{}': warp target is not finite; ignored", name());
        return false;
    }
    transform()->SetPosition(position);
    motion_.Warp(position);
    // Read back from the transform, or the next Step could take the warp for an outside move.
    motion_.position = writtenPosition_ = transform()->position();
    pending_ = false;
    hasGoal_ = false;
    Engine* engine = Engine::Current();
    if (!engine) return true;
    const NavMesh* mesh = NavigationSystem::Of(*engine).MeshFor(gameObject());
    if (!mesh) return true;
    return mesh->SamplePosition(position, mesh->queryExtents().y).hit;
}

void NavMeshAgent::ResetPath() {
    motion_.ResetPath();
    pending_ = false;
    hasGoal_ = false;
}

float NavMeshAgent::remainingDistance() const {
    if (pending_) return Vector3::Distance(motion_.position, pendingGoal_);
    return motion_.remainingDistance();
}

void NavMeshAgent::Step(float deltaTime, const NavMesh* mesh, std::uint64_t meshGeneration) {
    Transform* t = transform();
    // Moved by something else (a tween, game code): carry on from there, on a fresh path.
    const Vector3 position = t->position();
    if (!Same(position, writtenPosition_)) {
        motion_.position = writtenPosition_ = position;
        if (hasGoal_ && !pending_) Ask(goal_, false);
        // A waiting end move becomes a full search, since the old path does not start from where
        // the object is now.
        pendingNearGoal_ = false;
    }
    const Quaternion rotation = t->rotation();
    if (!Same(rotation, writtenRotation_)) motion_.rotation = writtenRotation_ = rotation;
    // A new bake may open or close the way.
    if (hasGoal_ && meshGeneration != plannedGeneration_) Ask(pending_ ? pendingGoal_ : goal_, false);

    if (pending_) {
        // Read before the flags are cleared below. Without a mesh there is no surface to walk, so
        // the goal takes the other way.
        const bool moveEnd = pendingNearGoal_ && mesh;
        pending_ = pendingNearGoal_ = false;
        hasGoal_ = true;
        goal_ = pendingGoal_;
        plannedGeneration_ = meshGeneration;
        // A failed MoveGoal falls back to a full search. The searched goal changes only in that
        // case, so after a moved end the reach is still measured from the last search.
        if (!moveEnd || !motion_.MoveGoal(goal_, *mesh)) {
            searchedGoal_ = goal_;
            motion_.SetDestination(goal_, mesh);
        }
    }

    const Vector3 before = motion_.position;
    const Quaternion turnedFrom = motion_.rotation;
    motion_.Update(deltaTime);
    if (Same(before, motion_.position) && Same(turnedFrom, motion_.rotation)) return;
    t->SetPositionAndRotation(motion_.position, motion_.rotation);
    // Read back: a parent's transform may round the values a little.
    writtenPosition_ = t->position();
    writtenRotation_ = t->rotation();
}

}  // namespace eng

#pragma once
// Value types shared by the navigation mesh, its builder and the agent motion.

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace eng {

// Area ids 0-31; an area mask allows area i when bit i is set.
namespace NavArea {
inline constexpr int kWalkable = 0;
// Ground marked with this area is left out of the mesh, like an obstacle.
inline constexpr int kNotWalkable = 1;
inline constexpr int kJump = 2;
inline constexpr int kMaxAreas = 32;
inline constexpr std::uint32_t kAllAreas = 0xFFFFFFFFu;
}  // namespace NavArea

enum class NavPathStatus {
    // The path ends at the goal.
    Complete,
    // The goal cannot be reached under the mask; the path ends as near to it as the mesh allows.
    Partial,
    // No path at all: the start is not on the mesh, or there is no mesh.
    Invalid,
};

struct NavPath {
    // Straight-path corners, from the start (on the mesh) to the end.
    std::vector<Vector3> corners;
    NavPathStatus status = NavPathStatus::Invalid;
    // The mesh's polygon under the last corner (0: none), for moving the end (NavMesh::MovePathEnd).
    std::uint64_t endPolygon = 0;

    bool reachesGoal() const { return status == NavPathStatus::Complete; }
    // Sum of the legs between corners.
    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            length += Vector3::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

struct NavMeshHit {
    bool hit = false;
    Vector3 position;
    // Sample: distance from the query point; raycast: distance travelled along the mesh.
    float distance = 0.0f;
    // Raycast only: the normal of the blocking edge (zero when the ray got through).
    Vector3 normal;
    // Area id of the polygon at `position`, -1 when nothing was found.
    int area = -1;
};

}  // namespace eng

#pragma once
// A baked navigation mesh and the queries agents make on it. Made by NavMeshBuilder.
// Queries share one search state, so a mesh is used from one thread (the frame loop's).

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/vector3.h"
#include "engine/nav/nav_types.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Corners of the shortest path on areas allowed by the mask. When the goal cannot be reached (off the
    // mesh, cut off, or only over excluded areas) the path leads to the nearest reachable point and is
    // Partial; when the start has no allowed polygon within the query extents it is Invalid and empty.
    // A mesh never changes once baked, so a question asked again (the same start, end and mask, to the
    // bit) gets the answer kept from the last time.
    NavPath FindPath(Vector3 start, Vector3 end, std::uint32_t areaMask = NavArea::kAllAreas) const;

    // The nearest point of the mesh (under the mask) within maxDistance of `point`.
    NavMeshHit SamplePosition(Vector3 point, float maxDistance,
                              std::uint32_t areaMask = NavArea::kAllAreas) const;

    // Walks the straight line from `start` (placed on the mesh) toward `end` over allowed areas. `hit` is
    // true when an edge stops it first; `position` is where it stopped (or the end), `normal` the edge's
    // normal.
    NavMeshHit Raycast(Vector3 start, Vector3 end, std::uint32_t areaMask = NavArea::kAllAreas) const;

    // Moves a path's end (`end`, on `endPolygon`, as FindPath gave them) to `to` when a walk over allowed
    // areas gets there from it; false, both as they were, when an edge is in the way. Cheaper than a new
    // search for a goal that moved a little.
    bool MovePathEnd(Vector3& end, std::uint64_t& endPolygon, Vector3 to,
                     std::uint32_t areaMask = NavArea::kAllAreas) const;

    // Area id of the mesh polygon straight below or above `point` (within the query extents' height), else
    // -1.
    int AreaAt(Vector3 point) const;

    // Path searches made (answers kept from an earlier question do not count).
    std::uint64_t pathSearches() const { return pathSearches_; }

    // Bit i set when some polygon has area i.
    std::uint32_t areasPresent() const { return areasPresent_; }
    int polygonCount() const { return polygonCount_; }
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    Vector3 queryExtents() const { return extents_; }

private:
    friend class NavMeshBuilder;
    NavMesh();

    // Detour keeps 16 polygon flags; each area found in the mesh gets one of them. The filter of a mask is
    // made once and kept.
    const dtQueryFilter& FilterFor(std::uint32_t areaMask) const;
    struct Located {
        std::uint64_t ref = 0;
        Vector3 point;
    };
    // The polygon nearest to `at` within `extents`, remembered by the question: the stations' fixed points
    // (a stop, a door) are asked about again and again.
    Located Locate(const dtQueryFilter& filter, Vector3 at, Vector3 extents) const;
    // Half extents of a box around `point` that holds the whole mesh.
    Vector3 CoverExtents(Vector3 point) const;
    NavPath SearchPath(Vector3 start, Vector3 end, std::uint32_t areaMask) const;

    // Recent path answers, least recently used replaced first: agents nudged back onto their spot by
    // game code ask for the same path every frame.
    struct RecentPath {
        Vector3 start;
        Vector3 end;
        std::uint32_t areaMask = 0;
        std::uint64_t lastUse = 0;  // 0: empty
        NavPath path;
    };
    static constexpr std::size_t kRecentPaths = 16;
    mutable std::array<RecentPath, kRecentPaths> recentPaths_{};
    mutable std::uint64_t pathQueries_ = 0;
    mutable std::uint64_t pathSearches_ = 0;

    struct Memo;
    struct MemoDeleter {
        void operator()(Memo* memo) const;
    };
    mutable std::unique_ptr<Memo, MemoDeleter> memo_;

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::uint16_t areaFlag_[NavArea::kMaxAreas] = {};
    std::uint32_t areasPresent_ = 0;
    int polygonCount_ = 0;
    int maxPathPolys_ = 0;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
    Vector3 extents_;
};

}  // namespace eng

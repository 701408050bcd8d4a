/*
 * Answers path, nearest-point, ray and area questions on a baked mesh through Detour's query
 * object. The public queries refuse non-finite points and turn the area mask into a Detour filter;
 * path searches and rays also place their start on the mesh before handing its polygon to Detour.
 * FindPath and Locate each keep a small table of recent answers keyed by the exact bits of the
 * question, which holds good because the mesh does not change once baked. The const methods
 * therefore still write shared state: those tables, the kept filters, the query's search nodes and
 * the scratch buffers.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/same_bits.h"

namespace eng {
namespace {

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

// The per-query scratch buffers; a mesh is used from one thread, so one set per thread is enough.
struct Scratch {
    std::vector<dtPolyRef> polys;
    std::vector<float> straight;
};

// A straight path has at most one corner per polygon crossed, plus its two ends.
int MaxCorners(int maxPolys) {
    return maxPolys + 2;
}

// Both buffers grow together and do not shrink, so the size of `polys` stands for both. A request
// for 256 polygons gives 256 refs and 258 * 3 = 774 floats. A later, larger request may move the
// storage, so pointers into it hold only until the next call.
Scratch& ScratchFor(int maxPolys) {
    thread_local Scratch scratch;
    if (scratch.polys.size() < static_cast<std::size_t>(maxPolys)) {
        scratch.polys.resize(static_cast<std::size_t>(maxPolys));
        scratch.straight.resize(static_cast<std::size_t>(MaxCorners(maxPolys)) * 3);
    }
    return scratch;
}

}  // namespace

NavMesh::NavMesh() = default;
// Members are destroyed in reverse order of declaration, so the query goes before the mesh it
// points into.
NavMesh::~NavMesh() = default;

// Detour objects come from Detour's own allocator, so they go back through its free functions
// rather than through delete.
void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// Takes the distance to the farther side on each axis, which also works for a point outside the
// bounds. With bounds 0 to 10, x = 12 gives max(12, 2) = 12, and the box from 0 to 24 holds the
// whole span.
Vector3 NavMesh::CoverExtents(Vector3 point) const {
    return {std::max(std::fabs(point.x - boundsMin_.x), std::fabs(boundsMax_.x - point.x)),
            std::max(std::fabs(point.y - boundsMin_.y), std::fabs(boundsMax_.y - point.y)),
            std::max(std::fabs(point.z - boundsMin_.z), std::fabs(boundsMax_.z - point.z))};
}

// The mesh's filters (a scene uses a few masks) and its recent nearest-polygon answers.
struct NavMesh::Memo {
    struct Filter {
        std::uint32_t areaMask = 0;
        dtQueryFilter filter;
    };
    // Held by pointer so that a filter keeps its address when the vector grows; FilterFor hands
    // out references to them.
    std::vector<std::unique_ptr<Filter>> filters;

    // The position, the extents and the include flags are the question. A `found` with ref 0 is a
    // remembered miss, as good an answer as a hit.
    struct Answer {
        Vector3 at;
        Vector3 extents;
        std::uint16_t include = 0;
        std::uint64_t lastUse = 0;  // 0: empty
        Located found;
    };
    static constexpr std::size_t kAnswers = 32;
    std::array<Answer, kAnswers> answers{};
    std::uint64_t uses = 0;
};

void NavMesh::MemoDeleter::operator()(Memo* memo) const {
    delete memo;
}

// Turns area bits into the polygon flags the builder gave out. If areas 0 and 3 have flags 1 and
// 2, a mask of binary 1000 gives include flags 2. An area the mesh lacks has flag 0 and adds
// nothing, so a mask naming only such areas lets no polygon through.
const dtQueryFilter& NavMesh::FilterFor(std::uint32_t areaMask) const {
    if (!memo_) memo_.reset(new Memo());
    for (const auto& kept : memo_->filters)
        if (kept->areaMask == areaMask) return kept->filter;
    auto made = std::make_unique<Memo::Filter>();
    made->areaMask = areaMask;
    std::uint16_t include = 0;
    for (int area = 0; area < NavArea::kMaxAreas; ++area)
        if (areaMask & (1u << area)) include = static_cast<std::uint16_t>(include | areaFlag_[area]);
    made->filter.setIncludeFlags(include);
    made->filter.setExcludeFlags(0);
    memo_->filters.push_back(std::move(made));
    return memo_->filters.back()->filter;
}

// Looks for the kept answer and picks the slot to replace in the same pass. The key holds the
// include flags instead of the mask, so masks that differ only in areas the mesh lacks share their
// answers.
NavMesh::Located NavMesh::Locate(const dtQueryFilter& filter, Vector3 at, Vector3 extents) const {
    if (!memo_) memo_.reset(new Memo());
    const std::uint16_t include = filter.getIncludeFlags();
    // Counted up before use, so the first stamp is 1 and 0 stays free to mean an empty slot.
    const std::uint64_t use = ++memo_->uses;
    Memo::Answer* oldest = &memo_->answers[0];
    for (Memo::Answer& answer : memo_->answers) {
        if (answer.lastUse != 0 && answer.include == include && SameBits(answer.at, at) &&
            SameBits(answer.extents, extents)) {
            answer.lastUse = use;
            return answer.found;
        }
        // An empty slot's stamp of 0 is lower than any real one, so free slots fill up before an
        // answer is dropped.
        if (answer.lastUse < oldest->lastUse) oldest = &answer;
    }
    Located found;
    const float center[3] = {at.x, at.y, at.z};
    const float half[3] = {extents.x, extents.y, extents.z};
    dtPolyRef ref = 0;
    float point[3] = {0, 0, 0};
    // Detour reports success with a ref of 0 when the box holds no fitting polygon, so both are
    // tested.
    if (dtStatusSucceed(query_->findNearestPoly(center, half, &filter, &ref, point)) && ref != 0) {
        found.ref = ref;
        found.point = ToVector(point);
    }
    *oldest = Memo::Answer{at, extents, include, use, found};
    return found;
}

namespace {

// Gives -1 for a ref of 0 and for one the mesh does not know.
int AreaOf(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (ref == 0 || dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return -1;
    return poly->getArea();
}

}  // namespace

// Runs SearchPath only for a question not in the table, and keeps Partial and Invalid results too.
// A non-finite point returns early and touches neither the table nor the counters.
NavPath NavMesh::FindPath(Vector3 start, Vector3 end, std::uint32_t areaMask) const {
    if (!Finite(start) || !Finite(end)) return NavPath{};
    const std::uint64_t use = ++pathQueries_;
    RecentPath* oldest = &recentPaths_[0];
    for (RecentPath& recent : recentPaths_) {
        if (recent.lastUse != 0 && recent.areaMask == areaMask && SameBits(recent.start, start) &&
            SameBits(recent.end, end)) {
            recent.lastUse = use;
            return recent.path;
        }
        if (recent.lastUse < oldest->lastUse) oldest = &recent;
    }
    *oldest = RecentPath{start, end, areaMask, use, SearchPath(start, end, areaMask)};
    return oldest->path;
}

// Works in two stages: findPath gives the corridor of polygons from start to goal, then
// findStraightPath pulls a line tight through it and returns its corners.
NavPath NavMesh::SearchPath(Vector3 start, Vector3 end, std::uint32_t areaMask) const {
    ++pathSearches_;
    NavPath path;
    const dtQueryFilter& filter = FilterFor(areaMask);
    Located from = Locate(filter, start, extents_);
    if (from.ref == 0) return path;

    // The goal gets the same small box as the start, so one slightly above the floor still counts
    // as on the mesh.
    Located to = Locate(filter, end, extents_);
    bool goalOnMesh = to.ref != 0;
    if (!goalOnMesh) {
        // The goal is off the mesh: aim for the allowed polygon nearest to it, searching the whole mesh.
        to = Locate(filter, end, CoverExtents(end) + extents_);
        if (to.ref == 0) return path;
    }

    const auto fromRef = static_cast<dtPolyRef>(from.ref);
    const auto toRef = static_cast<dtPolyRef>(to.ref);
    const float fromPoint[3] = {from.point.x, from.point.y, from.point.z};
    const float toPoint[3] = {to.point.x, to.point.y, to.point.z};
    Scratch& scratch = ScratchFor(maxPathPolys_);
    int npolys = 0;
    dtStatus status = query_->findPath(fromRef, toRef, fromPoint, toPoint, &filter, scratch.polys.data(),
                                       &npolys, maxPathPolys_);
    if (dtStatusFailed(status) || npolys == 0) return path;

    const dtPolyRef last = scratch.polys[static_cast<std::size_t>(npolys - 1)];
    // Detour also succeeds when the goal is cut off, with a corridor that ends at the polygon it
    // got nearest. A path meant for polygon 12 that ends in polygon 7 is therefore Partial.
    bool complete = goalOnMesh && last == toRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    float target[3];
    if (complete) {
        dtVcopy(target, toPoint);
    } else {
        const float goal[3] = {end.x, end.y, end.z};
        // Ends the path at the point of the last polygon closest to the real goal. The placed goal
        // may lie outside the corridor, so it serves only when this projection fails.
        if (dtStatusFailed(query_->closestPointOnPoly(last, goal, target, nullptr))) dtVcopy(target, toPoint);
    }

    int ncorners = 0;
    status =
        query_->findStraightPath(fromPoint, target, scratch.polys.data(), npolys, scratch.straight.data(),
                                 nullptr, nullptr, &ncorners, MaxCorners(maxPathPolys_), 0);
    if (dtStatusFailed(status) || ncorners == 0) return path;
    path.corners.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i)
        path.corners.push_back(ToVector(&scratch.straight[static_cast<std::size_t>(i) * 3]));
    path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    // MovePathEnd starts its walk from this polygon, so it must be the one that holds the last
    // corner.
    path.endPolygon = last;
    return path;
}

// Walks along the surface from the old end and accepts the move only if the walk arrives. Both
// references are written after the last check, which is what leaves them untouched on false.
bool NavMesh::MovePathEnd(Vector3& end, std::uint64_t& endPolygon, Vector3 to, std::uint32_t areaMask) const {
    if (endPolygon == 0 || !Finite(end) || !Finite(to)) return false;
    const dtQueryFilter& filter = FilterFor(areaMask);
    const auto from = static_cast<dtPolyRef>(endPolygon);
    // The comparison catches a value that was cut short where Detour's refs are 32 bits wide. The
    // filter test refuses an end polygon that the given mask excludes.
    if (from != endPolygon || !query_->isValidPolyRef(from, &filter)) return false;
    const float start[3] = {end.x, end.y, end.z};
    const float goal[3] = {to.x, to.y, to.z};
    float reached[3];
    // A short move crosses a few polygons at most; one that needs more is searched anew.
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int nvisited = 0;
    if (dtStatusFailed(
            query_->moveAlongSurface(from, start, goal, &filter, reached, visited, &nvisited, kMaxVisited)) ||
        nvisited == 0)
        return false;
    // Height is left out of the test, since `to` may float above the ground. The limit is a
    // squared distance: 1e-6 means 0.001 units.
    const float dx = reached[0] - to.x;
    const float dz = reached[2] - to.z;
    if (dx * dx + dz * dz > 1e-6f) return false;
    const dtPolyRef landed = visited[nvisited - 1];
    float height = reached[1];
    // moveAlongSurface does not set the result on the surface, so the height is looked up
    // afterwards; if that fails, the walk's own height stays.
    if (dtStatusSucceed(query_->getPolyHeight(landed, reached, &height))) reached[1] = height;
    end = ToVector(reached);
    endPolygon = landed;
    return true;
}

NavMeshHit NavMesh::SamplePosition(Vector3 point, float maxDistance, std::uint32_t areaMask) const {
    NavMeshHit result;
    // The negated comparison refuses a NaN distance along with negative ones; zero and infinity
    // pass.
    if (!Finite(point) || !(maxDistance >= 0.0f)) return result;
    const dtQueryFilter& filter = FilterFor(areaMask);
    // An unlimited distance searches no further than the whole mesh.
    Vector3 cover = CoverExtents(point);
    Vector3 extents{std::min(maxDistance, cover.x), std::min(maxDistance, cover.y),
                    std::min(maxDistance, cover.z)};
    Located found = Locate(filter, point, extents);
    if (found.ref == 0) return result;
    Vector3 position = found.point;
    float distance = Vector3::Distance(point, position);
    // The search box reaches past the radius at its corners. With a maxDistance of 1, a point 0.9
    // off in both x and z is inside the box but about 1.27 away.
    if (distance > maxDistance) return result;
    result.hit = true;
    result.position = position;
    result.distance = distance;
    result.area = AreaOf(*mesh_, static_cast<dtPolyRef>(found.ref));
    return result;
}

NavMeshHit NavMesh::Raycast(Vector3 start, Vector3 end, std::uint32_t areaMask) const {
    NavMeshHit result;
    // Set before the first check, so a ray that cannot be cast reads as blocked where it starts.
    result.hit = true;
    result.position = start;
    if (!Finite(start) || !Finite(end)) return result;
    const dtQueryFilter& filter = FilterFor(areaMask);
    Located from = Locate(filter, start, extents_);
    if (from.ref == 0) return result;

    const auto fromRef = static_cast<dtPolyRef>(from.ref);
    const float fromPoint[3] = {from.point.x, from.point.y, from.point.z};
    Scratch& scratch = ScratchFor(maxPathPolys_);
    const float goal[3] = {end.x, end.y, end.z};
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    int npolys = 0;
    dtStatus status = query_->raycast(fromRef, fromPoint, goal, &filter, &t, normal, scratch.polys.data(),
                                      &npolys, maxPathPolys_);
    result.position = from.point;
    result.area = AreaOf(*mesh_, fromRef);
    if (dtStatusFailed(status) || npolys == 0) return result;

    const dtPolyRef last = scratch.polys[static_cast<std::size_t>(npolys - 1)];
    // Detour sets t to FLT_MAX when the ray gets to the goal, and to a fraction of the way when an
    // edge stops it: 0.25 on a ray of 8 units stops it after 2.
    const bool blocked = t <= 1.0f;
    float stop[3];
    if (blocked)
        dtVlerp(stop, fromPoint, goal, t);
    else
        dtVcopy(stop, goal);
    // The ray runs in the ground plane; the mesh gives the height where it ends.
    float onMesh[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(last, stop, onMesh, nullptr))) dtVcopy(stop, onMesh);
    result.hit = blocked;
    result.position = ToVector(stop);
    // Measured from the placed start, so the gap between `start` and the mesh does not count.
    result.distance = Vector3::Distance(from.point, result.position);
    result.normal = blocked ? ToVector(normal) : Vector3();
    result.area = AreaOf(*mesh_, last);
    return result;
}

// Asks Detour directly, as Locate's answers do not say whether the point lies over the polygon. A
// point merely near an edge leaves `over` false and gets -1.
int NavMesh::AreaAt(Vector3 point) const {
    if (!Finite(point)) return -1;
    const dtQueryFilter& filter = FilterFor(NavArea::kAllAreas);
    const float center[3] = {point.x, point.y, point.z};
    const float half[3] = {extents_.x, extents_.y, extents_.z};
    dtPolyRef ref = 0;
    float nearest[3];
    bool over = false;
    if (dtStatusFailed(query_->findNearestPoly(center, half, &filter, &ref, nearest, &over)) || !over)
        return -1;
    return AreaOf(*mesh_, ref);
}

}  // namespace eng

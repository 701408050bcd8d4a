/*
 * Collects boxes, obstacles and triangles and bakes them into a NavMesh. The Add methods check
 * their input before appending it to shared vertex, index and area lists; obstacles also leave a
 * footprint. Build reads these lists without changing them and takes them through Recast: height
 * field, filters, compact field, erosion, regions, contours, polygons and height detail. It then
 * packs the polygons for Detour and sets up the mesh, its query and its limits. Areas travel
 * through Recast as id + 1, because 0 there means not walkable, and become plain ids again before
 * packing.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Recast reports through a context; ours forwards its warnings and errors to the engine log.
class LogContext : public rcContext {
public:
    LogContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        std::string text = "NavMesh: ";
        // The length is passed on, so the text need not end in a zero. A negative one would turn
        // into a huge size in the cast, hence the floor of 0.
        text.append(msg, static_cast<std::size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR)
            Log::Error(text);
        else
            Log::Warning(text);
    }
};

// Recast objects must go back through their own rcFree functions. With these deleters each early
// return in Build releases whatever was made so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Ids must pass this before they are used as a shift count or stored as id + 1 in a byte.
bool ValidArea(int area) {
    return area >= 0 && area < NavArea::kMaxAreas;
}

// The bits of the index choose the side on each axis: corner 5 is binary 101, so +x, -y, +z. A
// negative size gives the same box as its positive twin, which keeps the +y corners on top.
void BoxCorners(Vector3 center, Vector3 size, float yRotation, Vector3 (&out)[8]) {
    const Quaternion rotation = Quaternion::Euler(0.0f, yRotation, 0.0f);
    const Vector3 half = Abs(size) * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        out[i] = center + rotation * local;
    }
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(NavBuildSettings settings) : settings_(settings) {}

// Adds 8 vertices and 12 triangles, of which only the two on top can be walkable. The sides and
// the bottom go in as not walkable, so that they still fill the height field as solid. An area of
// -1 leaves the top not walkable too.
void NavMeshBuilder::AddBoxTriangles(const Vector3 (&corners)[8], int area) {
    // Faces as corner quads; bit 0 of a corner index is +x, bit 1 is +y, bit 2 is +z. Areas are set here, not
    // from the winding, so the faces need no particular orientation.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    static constexpr int kTopFace = 3;
    // Taken before the corners are appended, since the triangles index the shared vertex list.
    const int base = static_cast<int>(verts_.size() / 3);
    for (const Vector3& c : corners) {
        verts_.push_back(c.x);
        verts_.push_back(c.y);
        verts_.push_back(c.z);
    }
    for (int f = 0; f < 6; ++f) {
        const int* q = kFaces[f];
        // A box only turns about y, so its top is always flat ground.
        unsigned char rcArea =
            (f == kTopFace && area >= 0) ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA;
        // Splits the quad along the diagonal from its first to its third corner, so the corners of
        // a face must be listed around its edge.
        const int tri[2][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}};
        for (const auto& t : tri) {
            for (int k = 0; k < 3; ++k) tris_.push_back(base + t[k]);
            triAreas_.push_back(rcArea);
        }
    }
}

bool NavMeshBuilder::AddBox(Vector3 center, Vector3 size, float yRotation, int area) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(yRotation)) {
        Log::Error("NavMesh: walkable box with a non-finite centre, size or rotation ignored");
        return false;
    }
    if (!ValidArea(area)) {
        Log::Format(LogLevel::Error, "NavMesh: area id {} is outside 0-31; box ignored", area);
        return false;
    }
    if (area == NavArea::kNotWalkable) return AddObstacle(center, size, yRotation);
    Vector3 corners[8];
    BoxCorners(center, size, yRotation, corners);
    AddBoxTriangles(corners, area);
    return true;
}

// Stores the obstacle twice: as solid triangles for the height field, and as a footprint with a
// height range that Build uses to clear the ground below it.
bool NavMeshBuilder::AddObstacle(Vector3 center, Vector3 size, float yRotation) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(yRotation)) {
        Log::Error("NavMesh: obstacle with a non-finite centre, size or rotation ignored");
        return false;
    }
    Vector3 corners[8];
    BoxCorners(center, size, yRotation, corners);
    AddBoxTriangles(corners, -1);
    Obstacle obstacle;
    // The four top corners, taken around the edge: 2, 3, 7, 6. Index order would make 6 and 7
    // cross over and give a bow tie instead of a rectangle.
    obstacle.corners[0] = corners[2];
    obstacle.corners[1] = corners[3];
    obstacle.corners[2] = corners[7];
    obstacle.corners[3] = corners[6];
    // The box turns only about y, so its height range follows from the centre and size alone.
    obstacle.minY = center.y - std::fabs(size.y) * 0.5f;
    obstacle.maxY = center.y + std::fabs(size.y) * 0.5f;
    obstacles_.push_back(obstacle);
    return true;
}

// Each check comes before the first append, so a refused set leaves nothing behind in the lists.
bool NavMeshBuilder::AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices, int area) {
    if (!ValidArea(area)) {
        Log::Format(LogLevel::Error, "NavMesh: area id {} is outside 0-31; triangles ignored", area);
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Format(LogLevel::Error, "NavMesh: {} triangle indices is not a multiple of 3; triangles ignored",
                    indices.size());
        return false;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Log::Format(LogLevel::Error, "NavMesh: triangle index {} outside {} vertices; triangles ignored",
                        index, vertices.size());
            return false;
        }
    }
    for (const Vector3& v : vertices) {
        if (!Finite(v)) {
            Log::Error("NavMesh: triangle set with a non-finite vertex ignored");
            return false;
        }
    }
    const bool solid = area == NavArea::kNotWalkable;
    // The cap below 90 degrees keeps the cosine above zero, so a vertical wall, whose normal has y
    // = 0, cannot pass as ground. For a limit of 45 degrees minUp is about 0.707, and a triangle
    // tilted by 60 degrees, at 0.5, is too steep.
    const float slope = std::clamp(settings_.agentMaxSlope, 0.0f, 89.9f);
    const float minUp = std::cos(slope * Mathf::Deg2Rad);
    const int base = static_cast<int>(verts_.size() / 3);
    for (const Vector3& v : vertices) {
        verts_.push_back(v.x);
        verts_.push_back(v.y);
        verts_.push_back(v.z);
    }
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        Vector3 normal = Vector3::Cross(b - a, c - a);
        float length = normal.magnitude();
        // Either winding is ground: scene code need not mind which way its triangles face.
        bool flat = length > 0.0f && std::fabs(normal.y) / length > minUp;
        for (std::size_t k = 0; k < 3; ++k) tris_.push_back(base + indices[i + k]);
        // Steep triangles and those without surface are stored as well, only not walkable. The
        // zero length test above keeps the latter from dividing by zero.
        triAreas_.push_back(!solid && flat ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA);
    }
    return true;
}

// Gives null, with an error logged, when the settings are bad or a step fails. The order of the
// steps is fixed, as each works on the result of the one before.
std::unique_ptr<NavMesh> NavMeshBuilder::Build() const {
    const NavBuildSettings& s = settings_;
    // The negated comparisons catch NaN as well. One infinite or NaN setting makes the whole sum
    // non-finite, so a single test covers them all. A cell size or height of 0 is allowed and
    // means automatic.
    if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentClimb >= 0.0f) ||
        !std::isfinite(s.agentRadius + s.agentHeight + s.agentClimb + s.agentMaxSlope + s.cellSize +
                       s.cellHeight) ||
        !(s.cellSize >= 0.0f) || !(s.cellHeight >= 0.0f) || !Finite(s.queryExtents)) {
        Log::Error(
            "NavMesh: agent radius, height, climb, slope and cell sizes must be finite and not negative");
        return nullptr;
    }
    // This is also true for an empty list, so the bounds below always have a vertex to start from.
    if (std::none_of(triAreas_.begin(), triAreas_.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
        Log::Error("NavMesh: nothing walkable to build");
        return nullptr;
    }

    const int nverts = static_cast<int>(verts_.size() / 3);
    const int ntris = static_cast<int>(triAreas_.size());
    float bmin[3], bmax[3];
    rcCalcBounds(verts_.data(), nverts, bmin, bmax);
    const float spanX = bmax[0] - bmin[0], spanZ = bmax[2] - bmin[2];

    float cs = s.cellSize;
    if (cs == 0.0f) {
        // Half the agent's radius, so a radius of 0.5 gives cells of 0.25; an agent without a
        // radius gets 0.1.
        cs = s.agentRadius > 0.0f ? s.agentRadius * 0.5f : 0.1f;
        // An automatic size grows to fit the grid limit rather than refuse a large scene.
        cs = std::max(cs, std::max(spanX, spanZ) / static_cast<float>(kMaxGridCells - 1));
    }
    // An automatic cell height is half the cell size: cells of 0.25 are 0.125 high.
    const float ch = s.cellHeight > 0.0f ? s.cellHeight : cs * 0.5f;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Room above the highest ground, so that its clearance is not cut by the grid top.
    cfg.bmax[1] += s.agentHeight;
    // Counted in double and tested before Recast makes integers of the counts, so tiny cells on a
    // large scene are refused before they can overflow an int.
    const double gridW = std::ceil(static_cast<double>(spanX) / cs),
                 gridH = std::ceil(static_cast<double>(spanZ) / cs);
    if (gridW > kMaxGridCells || gridH > kMaxGridCells) {
        Log::Format(LogLevel::Error,
                    "NavMesh: {:.0f} x {:.0f} cells exceed {} per side; use a larger cell size than {}",
                    gridW, gridH, kMaxGridCells, cs);
        return nullptr;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.9f);
    // Rounded against the agent: height and radius up, climb down. With cells of 0.25 by 0.125, a
    // height of 2 is 16 cells, a climb of 0.4 is 3 and a radius of 0.5 is 2. Recast needs a height
    // of at least 3 cells.
    cfg.walkableHeight = std::max(3, TruncToInt(std::ceil(s.agentHeight / ch)));
    cfg.walkableClimb = TruncToInt(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = TruncToInt(std::ceil(s.agentRadius / cs));
    if (cfg.walkableHeight > 255 || cfg.walkableClimb > 255 || cfg.walkableRadius > 254) {
        Log::Format(LogLevel::Error, "NavMesh: cells of {} x {} are too small for the agent's size", cs, ch);
        return nullptr;
    }
    // An edge limit of 12 world units, given in cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = TruncToInt(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Small designer boxes are real ground, so only specks of a few cells are dropped.
    cfg.minRegionArea = 4;
    // Regions below 400 cells are merged into a neighbour where possible; with cells of 0.25 that
    // is 25 square units.
    cfg.mergeRegionArea = 20 * 20;
    // Detour's polygons have room for this many corners, and packing fails for a mesh with more.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Height samples lie 6 cells apart, and the detail surface may stray from the ground by one
    // cell height.
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;

    LogContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("NavMesh: could not allocate the height field");
        return nullptr;
    }
    if (!rcRasterizeTriangles(&ctx, verts_.data(), nverts, tris_.data(), triAreas_.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        Log::Error("NavMesh: could not rasterize the ground");
        return nullptr;
    }
    // The order matters. The first filter makes low steps walkable again and the next two take the
    // flag away, so running it last could bring back ledges they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Log::Error("NavMesh: could not build the compact height field");
        return nullptr;
    }
    // The compact field has taken over, so the larger solid one need not stay in memory for the
    // rest of the build.
    solid.reset();

    // A low obstacle merges into the ground under it and would lend it its walkable flag; clearing its
    // footprint keeps it blocked. Done before erosion so the agent keeps its radius from it.
    for (const Obstacle& o : obstacles_) {
        float poly[12];
        for (int i = 0; i < 4; ++i) {
            poly[i * 3 + 0] = o.corners[i].x;
            poly[i * 3 + 1] = o.corners[i].y;
            poly[i * 3 + 2] = o.corners[i].z;
        }
        // Only x and z of the corners count; the range gives the height. It reaches one climb
        // below the obstacle and one cell above it: with a climb of 0.4 and cells 0.125 high, a
        // box from 0 to 0.5 clears -0.4 to 0.625.
        rcMarkConvexPolyArea(&ctx, poly, 4, o.minY - s.agentClimb, o.maxY + ch, RC_NULL_AREA, *chf);
    }
    // Pulls the walkable area in by the agent's radius, so the mesh marks where the agent's centre
    // may go and paths can treat the agent as a point.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        Log::Error("NavMesh: could not erode the walkable area");
        return nullptr;
    }
    // The regions grow from the distance field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Log::Error("NavMesh: could not build regions");
        return nullptr;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Log::Error("NavMesh: could not build contours");
        return nullptr;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        Log::Error("NavMesh: could not build polygons");
        return nullptr;
    }
    if (pmesh->npolys == 0) {
        Log::Error("NavMesh: no walkable polygon is left (ground too small or too steep for the agent?)");
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Log::Error("NavMesh: could not build the height detail");
        return nullptr;
    }
    // The height detail was the last step to read the compact field, so it cannot be freed
    // earlier.
    chf.reset();
    contours.reset();

    // The constructor is private and open to this class as a friend, which std::make_unique could
    // not use.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    // Voxel area a+1 becomes area id a; each area present gets one of Detour's 16 flag bits, lowest id first.
    std::uint32_t present = 0;
    // Gathers the areas that survived into bits. Recast areas 1 and 4 set bits 0 and 3, so
    // `present` is 9, and the loop below gives area 0 flag 1 and area 3 flag 2.
    for (int i = 0; i < pmesh->npolys; ++i) {
        int rcArea = pmesh->areas[i];
        if (rcArea >= 1 && rcArea <= NavArea::kMaxAreas) present |= 1u << (rcArea - 1);
    }
    int nextFlag = 0;
    for (int area = 0; area < NavArea::kMaxAreas; ++area) {
        if (!(present & (1u << area))) continue;
        // Reached only by a 17th area, as there is no flag bit left for it.
        if (nextFlag == 16) {
            Log::Error("NavMesh: more than 16 different area ids in one mesh");
            return nullptr;
        }
        mesh->areaFlag_[area] = static_cast<std::uint16_t>(1u << nextFlag++);
    }
    // Changes the polygon mesh in place, so it must come after the flags are given out and before
    // the arrays are packed. A polygon with an area outside the range gets flag 0, which no filter
    // lets through.
    for (int i = 0; i < pmesh->npolys; ++i) {
        int rcArea = pmesh->areas[i];
        int area = (rcArea >= 1 && rcArea <= NavArea::kMaxAreas) ? rcArea - 1 : -1;
        pmesh->areas[i] = static_cast<unsigned char>(area >= 0 ? area : 0);
        pmesh->flags[i] = area >= 0 ? mesh->areaFlag_[area] : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts given to Recast.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as findNearestPoly skip most polygons instead of testing
    // each one.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Format(LogLevel::Error, "NavMesh: could not pack {} polygons and {} vertices", pmesh->npolys,
                    pmesh->nverts);
        return nullptr;
    }
    mesh->mesh_.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the packed data once init succeeds. Until then it
    // belongs to this function, so the failure path frees it.
    if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Log::Error("NavMesh: could not initialise the navigation mesh");
        return nullptr;
    }
    // A search never opens more nodes than there are polygons; Detour indexes its node pool in 16 bits.
    const int maxNodes = std::clamp(pmesh->npolys + 1, 256, 65535);
    mesh->query_.reset(dtAllocNavMeshQuery());
    // The query keeps a plain pointer to the mesh, so the two must live and die together in the
    // NavMesh.
    if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_.get(), maxNodes))) {
        Log::Error("NavMesh: could not initialise the path search");
        return nullptr;
    }
    mesh->areasPresent_ = present;
    mesh->polygonCount_ = pmesh->npolys;
    // A path is a chain of search nodes, so a buffer as long as the node pool can hold the longest
    // one.
    mesh->maxPathPolys_ = maxNodes;
    // The top bound includes the room added above for the agent, so it lies higher than the
    // highest ground.
    mesh->boundsMin_ = {pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]};
    mesh->boundsMax_ = {pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]};
    Vector3 extents = s.queryExtents;
    // A component of 0 or less is filled in on its own axis. A radius of 0.5 with cells of 0.25
    // gives max(1, 0.5) = 1; the cell term keeps the box from being empty for an agent without a
    // radius.
    if (extents.x <= 0.0f) extents.x = std::max(2.0f * s.agentRadius, 2.0f * cs);
    if (extents.y <= 0.0f) extents.y = std::max(s.agentHeight, 2.0f * ch);
    if (extents.z <= 0.0f) extents.z = std::max(2.0f * s.agentRadius, 2.0f * cs);
    mesh->extents_ = extents;
    return mesh;
}

}  // namespace eng

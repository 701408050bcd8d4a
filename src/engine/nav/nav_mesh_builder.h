#pragma once
// Collects a scene's walkable ground and obstacles and bakes them into a navigation mesh.
//
//   NavMeshBuilder builder(settings);
//   builder.AddBox({0, -0.5f, 0}, {40, 1, 40});                 // floor, area 0
//   builder.AddBox({10, 0, 0}, {4, 1, 12}, 30.0f, 3);           // a ramp lane, area 3, turned 30 degrees
//   builder.AddObstacle({0, 1, 0}, {6, 2, 2});
//   std::unique_ptr<NavMesh> mesh = builder.Build();            // null (and logged) on failure
//
// The whole scene is baked as one tile. For the default agent a 200 m x 200 m scene is an 800 x 800 grid,
// which bakes once, in about a third of a second, when the scene is built; one tile also keeps the polygon
// count, and with it the path search, smaller than a tiled mesh would. Grids above kMaxGridCells per side
// (over 100 MB of voxels while baking) are refused; an automatic cell size grows to stay within them.

#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector3.h"

namespace eng {

class NavMesh;

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    // Highest step the agent walks up or down.
    float agentClimb = 0.4f;
    // Steepest walkable surface, degrees (below 90).
    float agentMaxSlope = 45.0f;
    // Voxel size across and up; 0 picks agentRadius / 2 and half of that.
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    // Half extents of the box searched around a query point for the nearest polygon; 0 picks
    // (2 agentRadius, agentHeight, 2 agentRadius).
    Vector3 queryExtents;
};

class NavMeshBuilder {
public:
    static constexpr int kMaxGridCells = 2048;

    explicit NavMeshBuilder(NavBuildSettings settings = {});

    // A walkable box: its top is ground (where not too steep), its sides block. `size` is the full extent;
    // the box is turned by yRotation degrees about its centre. Returns false (and logs) for bad input.
    bool AddBox(Vector3 center, Vector3 size, float yRotation = 0.0f, int area = 0);
    // A triangle set, three indices per triangle; faces not too steep are ground of the area.
    bool AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices, int area = 0);
    // A solid box that is never walkable, not even on top.
    bool AddObstacle(Vector3 center, Vector3 size, float yRotation = 0.0f);

    const NavBuildSettings& settings() const { return settings_; }

    // Null when the input is empty, too large or yields no walkable polygon; the reason is logged.
    std::unique_ptr<NavMesh> Build() const;

private:
    struct Obstacle {
        Vector3 corners[4];  // footprint, counter-clockwise seen from above
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    // Ground of `area` on top when area >= 0, else solid all round.
    void AddBoxTriangles(const Vector3 (&corners)[8], int area);

    NavBuildSettings settings_;
    std::vector<float> verts_;
    std::vector<int> tris_;
    // Per triangle, in voxel terms: 0 is solid, area id + 1 is ground of that area.
    std::vector<unsigned char> triAreas_;
    std::vector<Obstacle> obstacles_;
};

}  // namespace eng

#include "engine/nav/nav_ground.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Turned only about y (within rounding): then a box stays a box with a flat top.
bool YawOnly(const Quaternion& q) {
    return std::fabs(q.x) < 1e-5f && std::fabs(q.z) < 1e-5f;
}

float Yaw(const Quaternion& q) {
    return q.eulerAngles().y;
}

}  // namespace

NavSource::~NavSource() {
    if (system_) system_->RemoveSource(this);
}

void NavSource::OnEnable() {
    if (Engine* engine = Engine::Current()) NavigationSystem::Of(*engine).AddSource(this);
}

void NavSource::OnDisable() {
    if (system_) system_->RemoveSource(this);
}

void NavSource::Changed() {
    if (system_) system_->SourceChanged(this);
}

// ---- ground -----------------------------------------------------------------------------------------------

void NavGround::SetBox(Vector3 center, Vector3 size) {
    if (!Finite(center) || !Finite(size)) {
        Log::Format(LogLevel::Error, "NavGround on '{}': box with a non-finite centre or size ignored",
                    name());
        return;
    }
    kind_ = Kind::Box;
    center_ = center;
    size_ = size;
    vertices_.clear();
    indices_.clear();
    Changed();
}

void NavGround::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    kind_ = Kind::Triangles;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Bad indices or numbers are refused by the bake, which says why.
    Changed();
}

void NavGround::SetArea(int area) {
    if (area < 0 || area >= NavArea::kMaxAreas) {
        Log::Format(LogLevel::Error, "NavGround on '{}': area id {} is outside 0-31; ignored", name(), area);
        return;
    }
    area_ = area;
    Changed();
}

void NavGround::AddTo(NavMeshBuilder& builder) const {
    const Transform* t = transform();
    if (kind_ == Kind::Triangles) {
        std::vector<Vector3> world;
        world.reserve(vertices_.size());
        for (const Vector3& v : vertices_) world.push_back(t->TransformPoint(v));
        builder.AddTriangles(world, indices_, area_);
        return;
    }
    const Quaternion rotation = t->rotation();
    if (YawOnly(rotation)) {
        builder.AddBox(t->TransformPoint(center_), Abs(Vector3::Scale(size_, t->lossyScale())), Yaw(rotation),
                       area_);
        return;
    }
    // A tilted box: its top face is ground where flat enough, the other five faces are solid (so that no
    // walkable layer can form on the inside of its bottom).
    Vector3 corners[8];
    const Vector3 half = Abs(size_) * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        corners[i] = t->TransformPoint(center_ + local);
    }
    // Corner quads; bit 0 of a corner index is +x, bit 1 is +y, bit 2 is +z. The last one is the top.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {0, 1, 3, 2}, {4, 5, 7, 6}, {2, 3, 7, 6}};
    std::vector<int> sides;
    for (int f = 0; f < 5; ++f)
        for (int k : {kFaces[f][0], kFaces[f][1], kFaces[f][2], kFaces[f][0], kFaces[f][2], kFaces[f][3]})
            sides.push_back(k);
    const int* top = kFaces[5];
    const std::vector<int> topFace{top[0], top[1], top[2], top[0], top[2], top[3]};
    builder.AddTriangles(corners, sides, NavArea::kNotWalkable);
    builder.AddTriangles(corners, topFace, area_);
}

// ---- obstacle ---------------------------------------------------------------------------------------------

void NavObstacle::SetBox(Vector3 center, Vector3 size) {
    if (!Finite(center) || !Finite(size)) {
        Log::Format(LogLevel::Error, "NavObstacle on '{}': box with a non-finite centre or size ignored",
                    name());
        return;
    }
    center_ = center;
    size_ = size;
    Changed();
}

void NavObstacle::AddTo(NavMeshBuilder& builder) const {
    const Transform* t = transform();
    builder.AddObstacle(t->TransformPoint(center_), Abs(Vector3::Scale(size_, t->lossyScale())),
                        Yaw(t->rotation()));
}

}  // namespace eng

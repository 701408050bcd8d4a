/*
 * Paints a frame of flat-shaded shapes, triangle meshes, sprites and canvases, using basic meshes
 * that the constructor builds once at four levels of detail. Begin stores the camera and empties
 * the lists; the Add methods measure depth with that camera, so they must follow it, and they
 * record one entry for each object they keep. Draw sorts the entries and sends each to the drawing
 * method of its kind, or to the UI renderer for a canvas. The drawing methods share scratch
 * vectors such as camera_, face_ and projected_, whose contents last just until the next object or
 * face.
 */
#include "engine/frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/frontend/ui_renderer.h"

namespace eng::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kLevels = 4;
// Sides around a round shape at each level, coarse to fine. MeshFor returns levels 0 to 3, so its
// thresholds and this list must change together.
constexpr int kSegments[kLevels] = {6, 8, 16, 32};

// The direction follows the corner order and flips when that order is reversed, which Face relies
// on to turn faces outward.
Vector3 Newell(const Vector3* p, int n) {
    // Triangles and quads, most faces, have shorter forms of the same (twice the area) vector.
    if (n == 3) return Vector3::Cross(p[1] - p[0], p[2] - p[0]);
    // The cross product of the diagonals: for a unit square they are (1, 1, 0) and (-1, 1, 0),
    // which gives (0, 0, 2), twice the area of 1.
    if (n == 4) return Vector3::Cross(p[2] - p[0], p[3] - p[1]);
    Vector3 normal;
    // Each edge adds its share and the modulo joins the last corner to the first, so a few corners
    // in a line do not spoil the result.
    for (int i = 0; i < n; ++i) {
        const Vector3& a = p[i];
        const Vector3& b = p[(i + 1) % n];
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    return normal;
}

// Faces lie end to end in indices and faceSizes tells where each stops. Face looks positions up at
// once, so its vertices must be added first.
struct MeshBuilder {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> faceSizes;

    // Adds a face and turns it outward (away from the origin, or along `outward` when given).
    void Face(std::vector<int> face, Vector3 outward = Vector3()) {
        std::vector<Vector3> p;
        Vector3 centroid;
        for (int i : face) {
            p.push_back(vertices[static_cast<std::size_t>(i)]);
            centroid += vertices[static_cast<std::size_t>(i)];
        }
        Vector3 n = Newell(p.data(), static_cast<int>(p.size()));
        // A face with almost no area has no reliable direction. Leaving before either list grows
        // keeps indices and faceSizes in step.
        if (n.sqrMagnitude() < 1e-12f) return;
        // Just the sign of the dot product counts, so the centroid can stay an undivided sum. It
        // points outward for convex shapes around the origin, but is zero for a face centred on
        // the origin, which therefore needs `outward`.
        Vector3 reference = outward.sqrMagnitude() > 0.0f ? outward : centroid;
        if (Vector3::Dot(n, reference) < 0.0f) std::reverse(face.begin(), face.end());
        indices.insert(indices.end(), face.begin(), face.end());
        faceSizes.push_back(static_cast<int>(face.size()));
    }
};

// Revolves a profile of (radius, height) points, top to bottom, about the Y axis.
void Lathe(MeshBuilder& m, const std::vector<Vector2>& profile, int segments) {
    std::vector<int> ringStart;
    for (const Vector2& point : profile) {
        ringStart.push_back(static_cast<int>(m.vertices.size()));
        // A point on the axis becomes one shared vertex instead of a ring, so rings differ in
        // length and ringStart has to record where each begins.
        if (point.x <= 0.0f) {
            m.vertices.push_back({0.0f, point.y, 0.0f});
            continue;
        }
        for (int j = 0; j < segments; ++j) {
            float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            m.vertices.push_back({point.x * std::cos(a), point.y, point.x * std::sin(a)});
        }
    }
    // Column `segments` wraps to column 0, which closes the ring without doubled vertices; a pole
    // gives its one vertex for any column.
    auto at = [&](std::size_t ring, int j) {
        return profile[ring].x <= 0.0f ? ringStart[ring] : ringStart[ring] + (j % segments);
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        bool poleA = profile[k].x <= 0.0f, poleB = profile[k + 1].x <= 0.0f;
        if (poleA && poleB) continue;
        if ((poleA || poleB) && profile[k].y == profile[k + 1].y) {
            // A flat cap: one polygon.
            std::size_t ring = poleA ? k + 1 : k;
            std::vector<int> cap;
            for (int j = 0; j < segments; ++j) cap.push_back(at(ring, j));
            // In this branch both heights are equal. The vector points up for a cap above the
            // origin and down for one below it.
            m.Face(cap, {0.0f, poleA ? profile[k].y : profile[k + 1].y, 0.0f});
            continue;
        }
        // A band that touches a pole is made of triangles, any other of quads. Their corner order
        // is free here because Face settles the winding.
        for (int j = 0; j < segments; ++j) {
            if (poleA)
                m.Face({at(k, 0), at(k + 1, j), at(k + 1, j + 1)});
            else if (poleB)
                m.Face({at(k, j), at(k, j + 1), at(k + 1, 0)});
            else
                m.Face({at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j)});
        }
    }
}

// Moves the lists out of the builder, so the builder is spent afterwards. The normals are computed
// again from the stored corner order, after Face has turned it, and keep a length of twice the
// face's area; whoever shades with them must normalise.
template <typename Mesh>
Mesh Finish(MeshBuilder& b, bool twoSided) {
    Mesh mesh;
    mesh.vertices = std::move(b.vertices);
    mesh.indices = std::move(b.indices);
    mesh.faceSizes = std::move(b.faceSizes);
    mesh.radius = 0.0f;
    for (const Vector3& v : mesh.vertices) mesh.radius = std::max(mesh.radius, v.magnitude());
    mesh.twoSided = twoSided;
    std::size_t at = 0;
    for (int size : mesh.faceSizes) {
        std::vector<Vector3> face;
        for (int k = 0; k < size; ++k)
            face.push_back(mesh.vertices[static_cast<std::size_t>(mesh.indices[at + k])]);
        at += static_cast<std::size_t>(size);
        mesh.normals.push_back(Newell(face.data(), size));
    }
    return mesh;
}

// The first three columns are the images of the local axes, so their lengths are the scale along
// each. A scale of (1, 3, 2) gives 3, which keeps a bounding radius large enough under uneven
// scale.
float MaxAxisScale(const Matrix4x4& m) {
    float x = Vector3(m.m00, m.m10, m.m20).magnitude();
    float y = Vector3(m.m01, m.m11, m.m21).magnitude();
    float z = Vector3(m.m02, m.m12, m.m22).magnitude();
    return std::max({x, y, z});
}

// Alpha is left alone, so light does not change how transparent a face is.
Color Shaded(Color c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

}  // namespace

// The clamp keeps faces turned away at the ambient level: the result is 0.5 from behind, 0.75 at
// 60 degrees to the sun and 1 facing it.
float FlatShade(Vector3 worldNormal) {
    Vector3 n = worldNormal.normalized();
    Vector3 toward = (-kSunDirection).normalized();
    return kAmbient + kDiffuse * std::max(0.0f, Vector3::Dot(n, toward));
}

SceneRenderer::SceneRenderer() {
    // One slot for each shape and level, at shape * kLevels + level: the sphere (2) at level 3
    // sits in slot 11. MeshFor uses the same formula, and a new shape needs the 5 raised.
    meshes_.resize(5 * static_cast<std::size_t>(kLevels));
    for (int level = 0; level < kLevels; ++level) {
        int seg = kSegments[level];
        auto slot = [&](PrimitiveShape s) -> Mesh& {
            return meshes_[static_cast<std::size_t>(s) * kLevels + static_cast<std::size_t>(level)];
        };
        {
            MeshBuilder b;
            // The bits of i choose the signs of x, y and z: corner 5 is binary 101, so it lies at
            // (0.5, -0.5, 0.5).
            for (int i = 0; i < 8; ++i)
                b.vertices.push_back(
                    {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
            // The four corners of a face share one bit, and neighbours in the list differ in one
            // other bit, so the outline runs round the square without crossing itself.
            b.Face({0, 2, 6, 4});
            b.Face({1, 3, 7, 5});
            b.Face({0, 1, 5, 4});
            b.Face({2, 3, 7, 6});
            b.Face({0, 1, 3, 2});
            b.Face({4, 5, 7, 6});
            slot(PrimitiveShape::Box) = Finish<Mesh>(b, false);
        }
        {
            MeshBuilder b;
            b.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
            b.Face({0, 1, 2, 3}, {0, 0, -1});
            slot(PrimitiveShape::Quad) = Finish<Mesh>(b, true);
        }
        {
            MeshBuilder b;
            std::vector<Vector2> profile;
            // Half as many steps from pole to pole as around, so both step angles match: 8
            // segments give 4 rings of 45 degrees.
            int rings = seg / 2;
            for (int k = 0; k <= rings; ++k) {
                float t = kPi * static_cast<float>(k) / static_cast<float>(rings);
                profile.push_back({0.5f * std::sin(t), 0.5f * std::cos(t)});
            }
            // The sine of a rounded pi need not be exactly zero, and a tiny positive radius would
            // make Lathe build a whole ring where one pole belongs.
            profile.front().x = 0.0f;
            profile.back().x = 0.0f;
            Lathe(b, profile, seg);
            slot(PrimitiveShape::Sphere) = Finish<Mesh>(b, false);
        }
        {
            MeshBuilder b;
            Lathe(b, {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}}, seg);
            slot(PrimitiveShape::Cylinder) = Finish<Mesh>(b, false);
        }
        {
            // Hemispheres about y = +-0.5 joined by a band; every vertex has |y| >= 0.5, which is what lets
            // DrawShape stretch the band to any height without distorting the ends.
            MeshBuilder b;
            std::vector<Vector2> profile;
            // Steps per hemisphere. At 6 segments the division gives 1, which would make a cone,
            // so 2 is the least.
            int quarter = std::max(2, seg / 4);
            for (int k = 0; k <= quarter; ++k) {
                float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(quarter);
                profile.push_back({0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)});
            }
            // Starts at the equator again, so two rings of equal radius stand at y = 0.5 and y =
            // -0.5 with the straight band between them.
            for (int k = 0; k <= quarter; ++k) {
                float t = 0.5f * kPi + 0.5f * kPi * static_cast<float>(k) / static_cast<float>(quarter);
                profile.push_back({0.5f * std::sin(t), -0.5f + 0.5f * std::cos(t)});
            }
            profile.front().x = 0.0f;
            profile.back().x = 0.0f;
            Lathe(b, profile, seg);
            slot(PrimitiveShape::Capsule) = Finish<Mesh>(b, false);
        }
    }
}

// A radius of 50 pixels gives level 2, so 16 segments. A NaN fails each comparison and ends at
// level 3, still a valid index.
const SceneRenderer::Mesh& SceneRenderer::MeshFor(PrimitiveShape shape, float pixelRadius) const {
    int level = pixelRadius < 8.0f ? 0 : pixelRadius < 20.0f ? 1 : pixelRadius < 80.0f ? 2 : 3;
    return meshes_[static_cast<std::size_t>(shape) * kLevels + static_cast<std::size_t>(level)];
}

void SceneRenderer::Begin(const Projector& projector) {
    projector_ = projector;
    // Turned into camera space once per frame, so that DrawFace can shade camera-space normals
    // directly.
    towardSunCamera_ = projector_.DirectionToCamera((-kSunDirection).normalized());
    shapes_.clear();
    meshes3d_.clear();
    sprites_.clear();
    canvases_.clear();
    entries_.clear();
}

// The sequence number is the entry's place of arrival; it settles ties in Draw, since std::sort
// does not keep equal entries in order.
void SceneRenderer::Add(Kind kind, std::uint32_t index, int order, float depth) {
    entries_.push_back({order, depth, static_cast<std::uint32_t>(entries_.size()), kind, index});
}

namespace {

// The extents of the box that holds a shape of that size.
Vector3 Extents(PrimitiveShape shape, Vector3 size) {
    // Sizes may be negative, but an extent used for a radius may not. Round shapes take x for
    // their depth too, so a sphere of size (1, 3, 9) gives (1, 3, 1).
    Vector3 s(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
    switch (shape) {
        case PrimitiveShape::Box:
            return s;
        case PrimitiveShape::Quad:
            return {s.x, s.y, 0.0f};
        case PrimitiveShape::Capsule:
            return {s.x, std::max(s.x, s.y), s.x};
        default:
            return {s.x, s.y, s.x};
    }
}

// A NaN that reached an entry's depth would break the consistent ordering std::sort requires. The
// bottom row is not tested.
bool FiniteMatrix(const Matrix4x4& m) {
    const float v[] = {m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23};
    for (float f : v)
        if (!std::isfinite(f)) return false;
    return true;
}

}  // namespace

void SceneRenderer::AddShape(const SceneShape& shape, int order) {
    // Written as a negated comparison so that a NaN alpha is rejected along with zero and negative
    // ones.
    if (!(shape.color.a > 0.0f) || !FiniteMatrix(shape.localToWorld)) return;
    Vector3 centre = projector_.ToCamera(shape.localToWorld.GetPosition());
    // Half the box's diagonal reaches its corners: a unit cube at scale 2 gives 2 * 0.5 * 1.732,
    // about 1.73.
    float radius = MaxAxisScale(shape.localToWorld) * 0.5f * Extents(shape.shape, shape.size).magnitude();
    if (!projector_.SphereVisible(centre, radius)) return;
    // The index is the list's size before the push, so Add has to come before push_back.
    Add(Kind::Shape, static_cast<std::uint32_t>(shapes_.size()), order, centre.z);
    shapes_.push_back(shape);
}

void SceneRenderer::AddMesh(const SceneMesh& mesh, int order) {
    // The entry keeps pointers to the vertex and index lists, so both must stay alive and in place
    // until Draw. There is no visibility test here, and depth is taken at the object's origin.
    if (!mesh.vertices || !mesh.triangles || mesh.triangles->empty() || !(mesh.color.a > 0.0f) ||
        !FiniteMatrix(mesh.localToWorld))
        return;
    Vector3 centre = projector_.ToCamera(mesh.localToWorld.GetPosition());
    Add(Kind::Mesh, static_cast<std::uint32_t>(meshes3d_.size()), order, centre.z);
    meshes3d_.push_back(mesh);
}

void SceneRenderer::AddSprite(const SceneSprite& sprite) {
    if (!(sprite.color.a > 0.0f) || !FiniteMatrix(sprite.localToWorld)) return;
    Vector3 centre = projector_.ToCamera(sprite.localToWorld.GetPosition());
    // The whole diagonal, not half: with the pivot in a corner, the opposite corner of a 3 by 4
    // sprite is 5 away. This covers pivots between 0 and 1.
    float radius = MaxAxisScale(sprite.localToWorld) * sprite.size.magnitude();
    if (!projector_.SphereVisible(centre, radius)) return;
    Add(Kind::Sprite, static_cast<std::uint32_t>(sprites_.size()), sprite.sortingOrder, centre.z);
    sprites_.push_back(sprite);
}

void SceneRenderer::AddCanvas(Vector3 worldCentre, std::size_t firstItem, std::size_t count) {
    if (count == 0) return;
    Add(Kind::Canvas, static_cast<std::uint32_t>(canvases_.size()), 0, projector_.ToCamera(worldCentre).z);
    canvases_.push_back({firstItem, count});
}

void SceneRenderer::Draw(Raster& raster, UIRenderer& ui, const std::vector<UIDrawItem>& items) {
    PixelRect saved = raster.clip();
    raster.SetClip(saved.Intersect(projector_.viewport()));
    // Far to near keeps what is seen through transparent things right; the depth buffer settles the rest (a
    // ground under everything, shapes that pass through each other).
    depth_.Resize(raster.width(), raster.height());
    // The raster holds a pointer to depth_ from here until it is reset below, so that later
    // drawing is not tested against this scene's depths.
    raster.SetDepthBuffer(&depth_);
    raster.ClearDepth();
    // Entries with order and depth (0, 5), (0, 9) and (1, 20) are drawn as 9, 5, 20: sorting order
    // outranks distance.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        // Canvases test depth but never write it, so they come after the scene they stand in: a large shape
        // (the ground) whose centre is nearer than a canvas above it would otherwise paint over the canvas.
        const bool canvasA = a.kind == Kind::Canvas;
        const bool canvasB = b.kind == Kind::Canvas;
        if (canvasA != canvasB) return canvasB;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    for (const Entry& e : entries_) {
        switch (e.kind) {
            case Kind::Shape:
                DrawShape(raster, shapes_[e.index]);
                break;
            case Kind::Mesh:
                DrawMesh(raster, meshes3d_[e.index]);
                break;
            case Kind::Sprite:
                DrawSprite(raster, sprites_[e.index]);
                break;
            case Kind::Canvas: {
                const CanvasRange& range = canvases_[e.index];
                // The second bound stops a range that runs past the end of the list.
                for (std::size_t i = range.first; i < range.first + range.count && i < items.size(); ++i)
                    ui.Draw(raster, items[i], &projector_);
                break;
            }
        }
    }
    raster.SetDepthBuffer(nullptr);
    raster.SetClip(saved);
}

// The face in face_ (camera space) with its outward normal.
void SceneRenderer::DrawFace(Raster& raster, int size, Vector3 n, bool twoSided, Color color) {
    // The camera looks along +z. Under perspective the eye is the origin, so the first corner is
    // itself the line of sight: a face at (0, 0, 5) with normal (0, 0, -1) gives -5 and is seen.
    bool front = projector_.orthographic() ? n.z < 0.0f : Vector3::Dot(n, face_[0]) < 0.0f;
    if (!front) {
        if (!twoSided) return;
        // The visible side of a two-sided face is lit by its own direction, not by that of its
        // hidden side.
        n = -n;
    }
    if (n.sqrMagnitude() < 1e-20f) return;
    float shade = kAmbient + kDiffuse * std::max(0.0f, Vector3::Dot(n.normalized(), towardSunCamera_));
    DepthPlane plane;
    // ProjectPolygon fills projected_ and nearness_, which Through then reads, so the order of the
    // two calls matters. If either fails, the face is skipped.
    if (projector_.ProjectPolygon(face_.data(), size, projected_, &nearness_) &&
        DepthPlane::Through(projected_, nearness_, plane))
        raster.FillPolygon(projected_, Shaded(color, shade), &plane);
}

void SceneRenderer::DrawShape(Raster& raster, const SceneShape& shape) {
    const Matrix4x4& m = shape.localToWorld;
    Vector3 centre = projector_.ToCamera(m.GetPosition());
    Vector3 extents = Extents(shape.shape, shape.size);
    // The bounding radius in pixels at the centre's depth: 0.5 units at 60 pixels per unit gives
    // 30, which selects 16 segments.
    float pixelRadius = MaxAxisScale(m) * 0.5f * extents.magnitude() * projector_.PixelsPerUnitAt(centre.z);
    const Mesh& mesh = MeshFor(shape.shape, pixelRadius);
    Matrix4x4 toCamera = projector_.worldToCamera() * m;
    camera_.resize(mesh.vertices.size());
    Matrix4x4 full = toCamera;
    if (shape.shape == PrimitiveShape::Capsule) {
        // The ends keep their roundness however tall the capsule: the band between them stretches. That moves
        // the ends and scales them evenly, so the unit capsule's face normals still hold.
        float d = extents.x;
        // Half the length of the straight part. For diameter 1 and height 3 it is 1, so a unit
        // vertex at y = 1 lands at 1 + 0.5 * 1 = 1.5, half the height. A capsule no taller than
        // wide gets 0.
        float band = std::max(0.0f, 0.5f * (extents.y - d));
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            Vector3 v = mesh.vertices[i];
            float y = (v.y < 0.0f ? -1.0f : 1.0f) * (band + (std::fabs(v.y) - 0.5f) * d);
            camera_[i] = toCamera.MultiplyPoint3x4({v.x * d, y, v.z * d});
        }
    } else {
        Vector3 scale = shape.shape == PrimitiveShape::Box ? shape.size
                        : shape.shape == PrimitiveShape::Quad
                            ? Vector3(shape.size.x, shape.size.y, 1.0f)
                            : Vector3(shape.size.x, shape.size.y, shape.size.x);
        full = toCamera * Matrix4x4::Scale(scale);
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
            camera_[i] = full.MultiplyPoint3x4(mesh.vertices[i]);
    }
    // Normals go through the cofactors of the linear part: right for any scale, mirrored ones included.
    const Matrix4x4& a = full;
    // At scale (2, 1, 1) the normal (1, 1, 0) becomes (1, 2, 0), still square to the stretched
    // edge (2, -1, 0); the plain matrix would give (2, 1, 0). No inverse is needed, so nothing is
    // divided by a determinant.
    const Vector3 c0(a.m11 * a.m22 - a.m12 * a.m21, a.m12 * a.m20 - a.m10 * a.m22,
                     a.m10 * a.m21 - a.m11 * a.m20);
    const Vector3 c1(a.m02 * a.m21 - a.m01 * a.m22, a.m00 * a.m22 - a.m02 * a.m20,
                     a.m01 * a.m20 - a.m00 * a.m21);
    const Vector3 c2(a.m01 * a.m12 - a.m02 * a.m11, a.m02 * a.m10 - a.m00 * a.m12,
                     a.m00 * a.m11 - a.m01 * a.m10);
    std::size_t at = 0;
    for (std::size_t f = 0; f < mesh.faceSizes.size(); ++f) {
        int size = mesh.faceSizes[f];
        const int* indices = mesh.indices.data() + at;
        // Advanced before the facing test, because a skipped face must still move the start of the
        // next one.
        at += static_cast<std::size_t>(size);
        Vector3 n = mesh.normals[f];
        Vector3 normal(Vector3::Dot(c0, n), Vector3::Dot(c1, n), Vector3::Dot(c2, n));
        const Vector3& first = camera_[static_cast<std::size_t>(indices[0])];
        bool front = projector_.orthographic() ? normal.z < 0.0f : Vector3::Dot(normal, first) < 0.0f;
        if (!front && !mesh.twoSided) continue;
        face_.clear();
        for (int k = 0; k < size; ++k) face_.push_back(camera_[static_cast<std::size_t>(indices[k])]);
        DrawFace(raster, size, normal, mesh.twoSided, shape.color);
    }
}

void SceneRenderer::DrawMesh(Raster& raster, const SceneMesh& mesh) {
    const std::vector<Vector3>& vertices = *mesh.vertices;
    const std::vector<int>& triangles = *mesh.triangles;
    Matrix4x4 toCamera = projector_.worldToCamera() * mesh.localToWorld;
    camera_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) camera_[i] = toCamera.MultiplyPoint3x4(vertices[i]);
    // Any mesh may be open or concave, so its triangles are drawn from both sides, far ones first.
    sortedFaces_.clear();
    // Indices left over after the last full triple are ignored: 7 indices make 2 triangles.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        bool valid = true;
        float depth = 0.0f;
        for (std::size_t k = 0; k < 3; ++k) {
            int index = triangles[t + k];
            // Once one index is out of range, valid stays false and camera_ is not read again for
            // this triangle.
            valid = valid && index >= 0 && static_cast<std::size_t>(index) < camera_.size();
            if (valid) depth += camera_[static_cast<std::size_t>(index)].z;
        }
        // The depth is the sum of three z values; dividing each by 3 would not change the order.
        if (valid) sortedFaces_.push_back({depth, static_cast<int>(t)});
    }
    std::sort(sortedFaces_.begin(), sortedFaces_.end(),
              [](const SortedFace& a, const SortedFace& b) { return a.depth > b.depth; });
    for (const SortedFace& f : sortedFaces_) {
        face_.clear();
        for (int k = 0; k < 3; ++k)
            face_.push_back(
                camera_[static_cast<std::size_t>(triangles[static_cast<std::size_t>(f.first + k)])]);
        // The corners are already in camera space, so their normal needs no matrix.
        DrawFace(raster, 3, Newell(face_.data(), 3), true, mesh.color);
    }
}

void SceneRenderer::DrawSprite(Raster& raster, const SceneSprite& sprite) {
    if (!(sprite.size.x > 0.0f) || !(sprite.size.y > 0.0f)) return;
    Vector3 centre = projector_.ToCamera(sprite.localToWorld.GetPosition());
    float pixels = MaxAxisScale(sprite.localToWorld) * std::max(sprite.size.x, sprite.size.y) *
                   projector_.PixelsPerUnitAt(centre.z);
    // A NaN or endless scale must not reach the integer conversion.
    const float span = pixels >= 1.0f ? std::min(pixels, 576.0f) : 1.0f;
    // The square root gives more segments to larger sprites: 100 pixels give 10, and the cap of
    // 576 gives 24. Anything up to 4 pixels gets 2.
    int segments = std::clamp(static_cast<int>(std::ceil(std::sqrt(span))), 2, 24);
    ShapeOutline(sprite.shape, sprite.size.x, sprite.size.y, sprite.cornerRadius, segments, outline_);
    Matrix4x4 toCamera = projector_.worldToCamera() * sprite.localToWorld;
    face_.clear();
    for (const Vector2& p : outline_) {
        // Moves the pivot to the origin before any flip, so a flipped sprite mirrors about its
        // pivot. With width 2 and pivot 0.5, an outline x of 2 becomes 1, or -1 when flipped.
        float x = p.x - sprite.pivot.x * sprite.size.x;
        float y = p.y - sprite.pivot.y * sprite.size.y;
        if (sprite.flipX) x = -x;
        if (sprite.flipY) y = -y;
        face_.push_back(toCamera.MultiplyPoint3x4({x, y, 0.0f}));
    }
    DepthPlane plane;
    // Sprites take their colour unshaded and have no facing test, so they show from behind too.
    if (projector_.ProjectPolygon(face_.data(), static_cast<int>(face_.size()), projected_, &nearness_) &&
        DepthPlane::Through(projected_, nearness_, plane))
        raster.FillPolygon(projected_, sprite.color, &plane);
}

}  // namespace eng::frontend

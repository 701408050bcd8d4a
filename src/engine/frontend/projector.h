#pragma once
// The camera's view of the world as buffer pixels: world points to camera space (x right, y up, looking along
// +z), clipped at the near and far planes, then projected orthographically or in perspective onto the
// camera's viewport.

#include <algorithm>
#include <vector>

#include "engine/frontend/raster.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng::frontend {

struct ProjectorSettings {
    Vector3 position;
    Quaternion rotation;
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 0.0f;  // width over height; 0 takes the viewport's
    PixelRect viewport;   // buffer pixels
};

class Projector {
public:
    Projector() = default;
    explicit Projector(const ProjectorSettings& settings);

    bool orthographic() const { return orthographic_; }
    const PixelRect& viewport() const { return viewport_; }

    const Matrix4x4& worldToCamera() const { return worldToCamera_; }
    Vector3 ToCamera(Vector3 world) const { return worldToCamera_.MultiplyPoint3x4(world); }
    Vector3 DirectionToCamera(Vector3 world) const { return worldToCamera_.MultiplyVector(world); }
    // A camera-space point in buffer pixels (no clipping).
    Vector2 ProjectCamera(Vector3 camera) const;
    // False when the point lies outside the near and far planes.
    bool Project(Vector3 world, Vector2& buffer) const;
    // A camera-space polygon clipped to the near and far planes and projected; false when nothing is left.
    // The nearness of each point (larger is nearer, linear over the picture) is given too when asked for.
    bool ProjectPolygon(const Vector3* camera, int count, std::vector<Vector2>& out,
                        std::vector<float>* nearness = nullptr) const;
    // Larger is nearer: -z orthographically, 1/z in perspective (both vary linearly across a flat face on
    // screen).
    float Nearness(float z) const { return orthographic_ ? -z : 1.0f / std::max(z, 1e-6f); }
    // False when a sphere (centre in camera space) lies wholly outside the view.
    bool SphereVisible(Vector3 centre, float radius) const;
    // Buffer pixels that one world unit spans at that camera-space depth (across the view).
    float PixelsPerUnitAt(float depth) const;

private:
    Matrix4x4 worldToCamera_ = Matrix4x4::identity;
    bool orthographic_ = true;
    float halfHeight_ = 5.0f;  // orthographic: world units; perspective: tan(fov / 2)
    float aspect_ = 1.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;    // camera units to pixels (at depth 1 in perspective)
    float centreX_ = 0.0f, centreY_ = 0.0f;  // the viewport's centre
    float near_ = 0.3f;
    float far_ = 1000.0f;
    PixelRect viewport_;
    mutable std::vector<Vector3> scratchA_, scratchB_;
};

}  // namespace eng::frontend

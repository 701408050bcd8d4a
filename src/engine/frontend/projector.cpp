/*
 * Maps world and camera space points to buffer pixels for a perspective or orthographic view. The
 * constructor replaces unusable settings with workable ones and reduces them to a matrix, two
 * scales, a centre and a depth range. Points outside that range are rejected, while polygons are
 * cut to it before they are projected. Sphere visibility and pixel density are worked out from the
 * same half height and aspect.
 */
#include "engine/frontend/projector.h"

#include <algorithm>
#include <cmath>

namespace eng::frontend {

namespace {

bool Usable(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// Keeps the part of a polygon with sign * (z - plane) >= 0.
void ClipZ(const std::vector<Vector3>& in, float plane, float sign, std::vector<Vector3>& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vector3& a = in[i];
        const Vector3& b = in[(i + 1) % in.size()];
        float da = sign * (a.z - plane), db = sign * (b.z - plane);
        if (da >= 0.0f) out.push_back(a);
        // Strict signs keep a vertex lying on the plane from being added twice. For the near plane
        // 0.3 and an edge from z 0.1 to 0.5, da is -0.2 and db 0.2, so the cut is halfway.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
}

}  // namespace

Projector::Projector(const ProjectorSettings& s) {
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(s.position, s.rotation, Vector3(1, 1, 1));
    worldToCamera_ = cameraToWorld.inverse();
    orthographic_ = s.orthographic;
    viewport_ = s.viewport;
    aspect_ = viewport_.height() > 0
                  ? static_cast<float>(viewport_.width()) / static_cast<float>(viewport_.height())
                  : 1.0f;
    // A usable explicit aspect wins over the viewport's own. The fallback to 1 covers an empty
    // viewport, because scaleX_ divides by the aspect.
    if (Usable(s.aspect)) aspect_ = s.aspect;
    if (!Usable(aspect_)) aspect_ = 1.0f;
    if (orthographic_) {
        // A negative size is kept and mirrors the picture, which is why later size tests take its
        // absolute value.
        halfHeight_ =
            std::isfinite(s.orthographicSize) && s.orthographicSize != 0.0f ? s.orthographicSize : 1e-3f;
    } else {
        float fov = std::clamp(std::isfinite(s.fieldOfView) ? s.fieldOfView : 60.0f, 0.01f, 179.0f);
        halfHeight_ = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    }
    float w = static_cast<float>(viewport_.width()), h = static_cast<float>(viewport_.height());
    // For an 800 x 600 viewport and a 90 degree field of view, halfHeight_ is 1 and the aspect
    // 4/3, so both scales are 300.
    scaleX_ = 0.5f * w / (halfHeight_ * aspect_);
    scaleY_ = 0.5f * h / halfHeight_;
    centreX_ = static_cast<float>(viewport_.x0) + 0.5f * w;
    centreY_ = static_cast<float>(viewport_.y0) + 0.5f * h;
    near_ = std::isfinite(s.nearClip) ? s.nearClip : 0.3f;
    // A perspective view needs its near plane in front of the eye, or the projection divides by zero.
    if (!orthographic_) near_ = std::max(near_, 1e-3f);
    far_ = std::isfinite(s.farClip) ? s.farClip : 1000.0f;
    // Keeps the depth range from being empty or reversed.
    if (far_ <= near_) far_ = near_ + 1e-3f;
}

Vector2 Projector::ProjectCamera(Vector3 c) const {
    float x = c.x * scaleX_, y = c.y * scaleY_;
    if (!orthographic_) {
        float inverse = 1.0f / std::max(c.z, 1e-6f);
        x *= inverse;
        y *= inverse;
    }
    // Camera y points up while buffer rows grow downwards, hence the minus.
    return {centreX_ + x, centreY_ - y};
}

bool Projector::Project(Vector3 world, Vector2& buffer) const {
    Vector3 c = ToCamera(world);
    // Written as a negated range test so that a NaN depth is rejected.
    if (!(c.z >= near_ && c.z <= far_)) return false;
    buffer = ProjectCamera(c);
    return std::isfinite(buffer.x) && std::isfinite(buffer.y);
}

bool Projector::ProjectPolygon(const Vector3* camera, int count, std::vector<Vector2>& out,
                               std::vector<float>* nearness) const {
    out.clear();
    if (nearness) nearness->clear();
    if (count < 3) return false;
    bool inside = true;
    for (int i = 0; i < count && inside; ++i) inside = camera[i].z >= near_ && camera[i].z <= far_;
    const Vector3* points = camera;
    std::size_t n = static_cast<std::size_t>(count);
    if (!inside) {
        // Clips against the near plane into B, then against the far plane back into A. Cutting
        // before projecting keeps points behind the eye out of the perspective divide.
        scratchA_.assign(camera, camera + count);
        ClipZ(scratchA_, near_, 1.0f, scratchB_);
        ClipZ(scratchB_, far_, -1.0f, scratchA_);
        if (scratchA_.size() < 3) return false;
        points = scratchA_.data();
        n = scratchA_.size();
    }
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(ProjectCamera(points[i]));
        if (nearness) nearness->push_back(Nearness(points[i].z));
    }
    return true;
}

bool Projector::SphereVisible(Vector3 c, float r) const {
    if (!(r >= 0.0f) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return false;
    if (c.z + r < near_ || c.z - r > far_) return false;
    float halfW = halfHeight_ * aspect_;
    if (orthographic_)
        return std::fabs(c.x) <= std::fabs(halfW) + r && std::fabs(c.y) <= std::fabs(halfHeight_) + r;
    // Distance to the four side planes through the eye.
    auto outside = [&](float lateral, float slope) {
        // Distance from the centre to the side plane, positive outside it. With lateral 5, depth 2
        // and slope 1 it is 3 / 1.414, about 2.12, so a radius of 2 is outside and 2.5 is not.
        return (std::fabs(lateral) - c.z * slope) / std::sqrt(1.0f + slope * slope) > r;
    };
    return !outside(c.x, halfW) && !outside(c.y, halfHeight_);
}

// Orthographic scale ignores depth. In perspective, a height of 600 with halfHeight_ 1 gives 30
// pixels per unit at depth 10; a depth at or behind the eye gives 0.
float Projector::PixelsPerUnitAt(float depth) const {
    float h = static_cast<float>(viewport_.height());
    if (orthographic_) return h * 0.5f / std::fabs(halfHeight_);
    if (!(depth > 1e-6f)) return 0.0f;
    return h * 0.5f / (depth * halfHeight_);
}

}  // namespace eng::frontend

/*
 * Converts points between world, viewport (0 to 1 across the picture) and screen pixels, and
 * builds the camera's rays and matrices. WorldToViewportPoint and ViewportToWorldPoint carry the
 * geometry, both taking the picture's half size from HalfExtents; the screen versions only add a
 * scaling by the device's pixel size. An enabled camera is listed with the render system, which
 * main() and allCameras() search, and it leaves that list when disabled or destroyed.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"

namespace eng {
namespace {

constexpr float kMinFieldOfView = 0.00001f;
// Keeps half the angle below 90 degrees, where the tangent in HalfExtents has no finite value.
constexpr float kMaxFieldOfView = 179.0f;
// Depths closer to the camera's plane than this are taken at this distance, so nothing divides by zero.
constexpr float kMinDepth = 1e-6f;

// Keeps the sign, so a point just behind the camera stays behind: -1e-9 becomes -1e-6. Zero counts
// as in front.
float SafeDepth(float z) {
    if (std::fabs(z) >= kMinDepth) return z;
    return z < 0.0f ? -kMinDepth : kMinDepth;
}

// With an orthographic size of 0 the quotient becomes 0, which puts the point at viewport 0.5, the
// middle.
float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace

Camera* Camera::main() {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return nullptr;
    // The first tagged camera in list order wins; depth plays no part here.
    for (Camera* camera : system->cameras())
        if (camera->CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* system = RenderSystem::Current();
    return system ? system->CamerasByDepth() : std::vector<Camera*>{};
}

Camera::~Camera() {
    // The system's list holds plain pointers, so a camera still attached has to leave it before
    // its memory goes.
    if (system_) system_->RemoveCamera(this);
}

void Camera::OnEnable() {
    if (Engine* engine = Engine::Current()) RenderSystem::Of(*engine).AddCamera(this);
}

void Camera::OnDisable() {
    if (system_) system_->RemoveCamera(this);
}

void Camera::SetOrthographicSize(float size) {
    if (!std::isfinite(size)) {
        Log::Format(LogLevel::Error, "Camera '{}': orthographic size is not finite; ignored", name());
        return;
    }
    // Zero and negative sizes are kept. A negative one mirrors both axes, because the width is
    // derived from the height.
    orthographicSize_ = size;
}

void Camera::SetFieldOfView(float degrees) {
    // Checked before the clamp because NaN compares false with both limits and would pass through
    // it.
    if (!std::isfinite(degrees)) {
        Log::Format(LogLevel::Error, "Camera '{}': field of view is not finite; ignored", name());
        return;
    }
    fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    // Without SetAspect the ratio is read from the device on each call and so follows a resize.
    // The casts avoid integer division, which would turn 1920 / 1080 into 1.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetDepth(float depth) {
    // Infinity is accepted since it still sorts; NaN would break the ordering by depth.
    if (std::isnan(depth)) {
        Log::Format(LogLevel::Error, "Camera '{}': depth NaN cannot be ordered; ignored", name());
        return;
    }
    depth_ = depth;
}

void Camera::SetAspect(float aspect) {
    if (!std::isfinite(aspect) || !(aspect > 0.0f)) {
        Log::Format(LogLevel::Error, "Camera '{}': aspect {} must be finite and above 0; ignored", name(),
                    aspect);
        return;
    }
    aspect_ = aspect;
    aspectSet_ = true;
}

void Camera::SetNearClipPlane(float distance) {
    if (!std::isfinite(distance)) return;
    near_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (!std::isfinite(distance)) return;
    far_ = distance;
}

int Camera::pixelWidth() const {
    // The device refuses sizes below 1, so these never divide by zero.
    return std::max(1, Device::ScreenWidth());
}

int Camera::pixelHeight() const {
    return std::max(1, Device::ScreenHeight());
}

// Half the picture's size at a distance along the view axis. Orthographic ignores depth; in
// perspective a 60 degree field at depth 10 gives a half height of about 5.77. A negative depth
// gives negative extents.
void Camera::HalfExtents(float depth, float& halfWidth, float& halfHeight) const {
    if (orthographic_) {
        halfHeight = orthographicSize_;
    } else {
        halfHeight = depth * std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    }
    halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    // Only position and rotation are undone, so the object's scale has no effect on the view.
    Vector3 view = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfWidth, halfHeight;
    HalfExtents(orthographic_ ? view.z : SafeDepth(view.z), halfWidth, halfHeight);
    // Maps -1..1 to 0..1: with orthographic size 5, a view.y of 2.5 gives 0.75. In perspective a
    // point behind the camera comes out mirrored, so check that z is positive before using x and
    // y. The returned z is the true depth, not the one adjusted by SafeDepth.
    return {(SafeDivide(view.x, halfWidth) + 1.0f) * 0.5f, (SafeDivide(view.y, halfHeight) + 1.0f) * 0.5f,
            view.z};
}

// viewport.z is the distance along the view axis, not along the slanted ray. In perspective, a z
// of 0 returns the camera's position for every x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform* t = transform();
    float halfWidth, halfHeight;
    HalfExtents(viewport.z, halfWidth, halfHeight);
    Vector3 view{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
    return t->position() + t->rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Transform* t = transform();
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    // Orthographic rays are parallel: the viewport point moves the origin, never the direction.
    if (orthographic_) return Ray(origin, t->forward());
    // A perspective ray leaves from the eye; at a near plane of 0 the eye itself is the origin.
    Vector3 direction = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - t->position();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Matrix4x4 view = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
    // Flips z, so a point 5 units ahead of the camera gets z = -5, the convention in which the
    // camera looks down negative z.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * view;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
    // Same extents as the orthographic branch of HalfExtents; change both together, or this matrix
    // and the point conversions disagree.
    float halfHeight = orthographicSize_, halfWidth = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far_);
}

}  // namespace eng

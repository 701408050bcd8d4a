#pragma once
// Cameras: orthographic or perspective views of the scene, with the conversions between world, viewport and
// screen points. The window draws what the cameras see; headless, they still answer every conversion.
//
// Screen points are pixels from the bottom-left corner of the screen (Device's screen size), viewport points
// run from (0, 0) there to (1, 1) at the top right; the z of both is the distance in front of the camera
// along its forward axis, in world units. The camera looks along its transform's forward (+z), up is its up
// (+y); its scale plays no part.
//
//   eng::Camera* camera = eng::Camera::main();          // the enabled camera tagged "MainCamera"
//   eng::Ray ray = camera->ScreenPointToRay({tap.x, tap.y, 0});

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/platform/enum_table.h"

namespace eng {

class RenderSystem;

// What extra textures the camera renders; flags. Kept for the shaders that would read them.
enum class DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

class Camera final : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    ~Camera() override;

    // The first enabled camera (in the order they were enabled) whose object is tagged "MainCamera"; null
    // when there is none.
    static Camera* main();
    // Every enabled camera, by depth, then in the order they were enabled.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the height of the view in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    // A value that is not finite is refused (logged).
    void SetOrthographicSize(float size);
    // The vertical opening in degrees (perspective), kept within [0.00001, 179].
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Width over height: the screen's unless set; ResetAspect goes back to the screen's.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspectSet_ = false; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);

    // Bit i draws render layer i (the objects' layers); all 32 by default.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }
    // Drawing order among cameras: lower first. NaN is refused (it cannot be ordered).
    float depth() const { return depth_; }
    void SetDepth(float depth);
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // The screen's size in pixels: the camera covers the whole screen.
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (its z is ignored): along forward for an orthographic camera,
    // away from the camera's position for a perspective one.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // For drawing, in the usual clip convention: the view looks down -z in camera space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderSystem;

    // Half width and height of the view at a depth.
    void HalfExtents(float depth, float& halfWidth, float& halfHeight) const;

    RenderSystem* system_ = nullptr;
    std::uint64_t enabledOrder_ = 0;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    bool aspectSet_ = false;
    float aspect_ = 1.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    float depth_ = 0.0f;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace eng

ENG_ENUM_TABLE(eng::DepthTextureMode, {eng::DepthTextureMode::None, "None"},
               {eng::DepthTextureMode::Depth, "Depth"}, {eng::DepthTextureMode::DepthNormals, "DepthNormals"},
               {eng::DepthTextureMode::MotionVectors, "MotionVectors"});

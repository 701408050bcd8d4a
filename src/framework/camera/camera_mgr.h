#pragma once
// The orthographic camera of both worlds. The component sits on the camera rig, which panning moves; the
// main camera is a child of the rig and zooming changes its orthographic size. Drags pan with coasting,
// pinches and the wheel zoom, the late step keeps rig and size inside the scene's limits, and the tweened
// moves take the view to a building.

#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/singletons.h"

namespace eng {
class Camera;
}

using CallBack = std::function<void()>;

class CameraMgr : public SingletonMono<CameraMgr> {
public:
    static constexpr float kMaxSpeed = 1200.0f;
    static constexpr std::uint32_t kCullingMaskAfterStart = 0x7FFFFFFFu;

    // Tuning values set by the scene.
    float speedScale = 1.0f;
    // Share of the coasting speed left after one second.
    float decelerationRate = 0.1f;
    float viewSpeedScale = 1.0f;
    // Pan bounds: `center` +- `size` / 2 on x and z.
    eng::Vector3 center;
    eng::Vector3 size{1.0f, 1.0f, 1.0f};
    // x: smallest orthographic size, y: largest.
    eng::Vector2 viewScale{1.0f, 1.0f};

    eng::Ref<eng::Camera> m_cMainCamera;
    eng::Vector3 m_cPrevMousePos;
    // World units per second, valid at the standard view.
    eng::Vector3 m_vSpeed;
    bool m_bIsDeceleration = false;
    float m_fStandardView = 20.0f;
    float followSpeed = 144.0f;
    // Set by every press; code that follows a moving object stops when it sees it.
    bool m_bIsUnFollow = false;
    float m_fScreenOffsetScale = 0.01f;
    float m_fMinBoundaryX = 0.0f;
    float m_fMaxBoundaryX = 0.0f;
    float m_fMinBoundaryZ = 0.0f;
    float m_fMaxBoundaryZ = 0.0f;
    float m_fTwoClickDistance = 0.0f;

    eng::Camera* MainCamera() const { return m_cMainCamera.get(); }

    void Start() override;
    void LateUpdate() override;

    // Touch handlers (InputMgr's events).
    void UserClickStart(eng::Vector3 position);
    void UserClickStay(eng::Vector3 position);
    void UserClickMove(eng::Vector3 position);
    void UserClickEnd(eng::Vector3 position);
    void UserTwoClickStart(float distance);
    void UserTwoClickMove(float distance);
    void UserTwoClickEnd(float distance);
    void UserMouseScrollWheel(float value);

    // One frame of the speed, while dragging is allowed.
    void CamerMove(eng::Vector3 speed);
    void LimitInBoundary();
    // Adds viewSpeedScale x step to the size while zooming is allowed; the late step clamps it.
    void CameraScaleView(float step);
    // Stops the rig's tweens where they are; a size tween keeps running.
    void StopCamraMove();
    // Rig to `position` (world) and size over `duration`; endEvent when the move ends.
    void CameraMoveView(eng::Vector3 position, float orthographicSize, float duration, CallBack endEvent);
    // Rig to `target` (local) and size in 0.5 s; finish when the move ends.
    void CameraMove(eng::Vector3 target, float orthographicSize, CallBack finish);
    // One frame's step toward the point; speed 0 means followSpeed.
    void MoveToTarget(eng::Vector3 point, float speed);
    void SetPosition(eng::Vector3 position);
    void SetOrthographicSize(float orthographicSize);
    eng::Vector3 GetCameraOffset() const;
    void CloseMainCamera();
    void OpenMainCamera();

private:
    float OrthographicSize() const;
};

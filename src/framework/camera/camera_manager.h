#pragma once
// The older Head Factory touch camera. It sits on a camera object and moves that object's parent (the
// root): pinch and wheel zoom with limits, a pan box that follows the zoom, pan steps with a five-sample
// inertia ring, and tweened moves of root and zoom.

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "framework/singletons.h"

namespace eng {
class Camera;
}

using CallBack = std::function<void()>;

class CameraManager : public SingleInstance<CameraManager> {
public:
    static constexpr float kMaxInertialStep = 5.0f;

    eng::Ref<eng::GameObject> cameraRoot;
    eng::Ref<eng::GameObject> self;
    eng::Ref<eng::Camera> camera;
    float moveSpeed = 1.0f;
    float inertialDecaySpeed = 1.0f;
    float inertialIndexSpeed = 1.0f;
    int inertialMoveCount = 5;
    // Pan boxes (x min, x max, z min, z max) at the largest and at the smallest orthographic size.
    eng::Vector4 minBoundary;
    eng::Vector4 maxBoundary;
    eng::Vector3 cameraMoveOffset;
    eng::Vector3 inertialMoveSpeed;
    eng::Vector3 downPos;
    std::vector<eng::Vector3> inertialMoveSpeeds;
    eng::Vector3 cameraPoint;
    eng::Touch oneTouch;
    eng::Touch twoTouch;
    float minSize = 15.0f;
    float maxSize = 45.0f;
    float cameraScaleSpeed = 20.0f;
    float screenAdjust = 0.0f;
    float twoTouchDistance = 0.0f;
    float followSpeed = 144.0f;
    float cameraMoveRatio = 1.0f;
    float mouseScrollWheel = 0.0f;
    int inertialMoveSpeedsIndex = 0;
    bool inertialMove = false;
    bool isCanMoveCamera = true;
    bool m_bIsCanScale = true;
    bool IsUpdateCamera = true;
    float scaleSpeed = 500.0f;
    eng::Vector3 lastTargetPostion;
    bool m_bIsMove = false;

    float CameraOrthoSize() const;
    void SetCameraOrthoSize(float value);
    bool ScaleOrthoSize() const { return m_bIsCanScale; }
    void SetScaleOrthoSize(bool value) { m_bIsCanScale = value; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // One pan step by the pointer's movement in pixels.
    void CameraMove(eng::Vector2 offset);
    // Empties the ring; its index stays.
    void CleanInertialMoveSpeeds() { inertialMoveSpeeds.clear(); }
    void StartInertialMove();
    void InertialMoveSpeedsAdd(eng::Vector3 sample);
    void SetCameraSize(float addValue);
    void LimitCameraPoint();
    void StopCamraMove();
    void MoveToLookatPointBySpeed(eng::Vector3 point, float speed, CallBack callBack);
    void MoveToStartReturnBySpeed(eng::Vector3 point, float speed, CallBack callBack);
    void MoveToLookatPointByTime(eng::Vector3 point, float duration, CallBack callBack);
    void ADS_MoveToLookatPointByTime(eng::Vector3 point, float duration, CallBack callBack);
    void MoveSizeByTime(float targetSize, float duration, CallBack callBack, bool isStretch);
    void MoveSizeBySpeed(float targetSize, float speed, CallBack callBack);
    // A 0.5 s tween of the root, not a jump.
    void SetPosition(eng::Vector3 position);
    eng::Vector3 GetPosition() const;
    // One frame's step of the camera's own object; speed 0 means followSpeed.
    void MoveToTarget(eng::Vector3 point, float speed);
    void MoveToVipCemetery(eng::Vector3 point);
    void CameraMove2();

private:
    void LateStep();
    eng::Transform* Root() const;
    void StopInertia();
};

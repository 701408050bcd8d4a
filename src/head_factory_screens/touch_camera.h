#pragma once
// The Head Factory's self-contained touch cameras for an orthographic camera that hangs under a root
// object: pinch (and, in yidong, wheel) zoom within a size range, a rectangular bound for the root, drags
// with inertia, and tweened or followed moves of the root. yidong and CameraManager1 are two tunings of
// the one controller; each acts only when the scene carries it.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "framework/singletons.h"

namespace eng {
class Camera;
}

// What sets the two tunings apart.
struct TouchCameraTuning {
    float minSize;
    // The largest orthographic size when the controller has no jiaojumax of its own.
    float maxSize;
    float cameraScaleSpeed;
    // The inertia step also runs at the start of the frame, and its speed is capped at 5.
    bool stepTwiceCapped;
    // A fling longer than this starts no inertia; 0: it is scaled down to kFlingCap instead.
    float rejectFlingOver;
};

class TouchCameraCore {
public:
    static constexpr float kStepCap = 5.0f;
    static constexpr float kFlingCap = 20.0f;

    eng::Ref<eng::Transform> cameraRoot;
    eng::Ref<eng::Transform> self;
    eng::Ref<eng::Camera> camera;
    // x: lowest and y: highest root x; z: lowest and w: highest root z.
    eng::Vector4 boundary;
    eng::Vector3 cameraPoint;
    float moveSpeed = 1.0f;
    float cameraScaleSpeed;
    float followSpeed = 100.0f;
    float inertialDecaySpeed = 1.0f;
    float inertialIndexSpeed = 1.0f;
    int inertialMoveCount = 5;
    float screenAdjust = 0.0f;
    eng::Vector3 cameraMoveOffset;
    std::vector<eng::Vector3> inertialMoveSpeeds;
    int inertialMoveSpeedsIndex = 0;
    eng::Vector3 inertialMoveSpeed;
    bool inertialMove = false;
    eng::Touch oneTouch;
    eng::Touch twoTouch;
    float twoTouchDistance = 0.0f;

    explicit TouchCameraCore(const TouchCameraTuning& tuning)
        : cameraScaleSpeed(tuning.cameraScaleSpeed), tuning_(tuning) {}

    // Only while the scene controller allows zooming.
    void SetCameraSize(float addValue);
    void LimitCameraPoint();
    // One drag step by a screen offset in pixels.
    void CameraMove(float mouseOffsetX, float mouseOffsetY);
    void InertialMoveSpeedsAdd(eng::Vector3 v);
    void StartInertialMove();
    void MoveToLookatPointBySpeed(eng::Vector3 point, float speed, std::function<void()> callBack);
    void MoveToLookatPointByTime(eng::Vector3 point, float duration, std::function<void()> callBack);
    // A 0.5 s tween of the root, not a jump.
    void SetPosition(eng::Vector3 position);
    eng::Vector3 GetPosition() const;

protected:
    virtual float MaxSize() const { return tuning_.maxSize; }
    void Wake(eng::Behaviour& owner);
    void TakeScreen();
    // Pinch, one-touch and wheel reading of the frame; returns the touch count.
    int ReadTouches();
    void InertiaStep();
    void Follow(eng::Vector3 point);

    TouchCameraTuning tuning_;

private:
    eng::Transform* Root() const { return cameraRoot.get(); }
};

class yidong : public SingleInstance<yidong>, public TouchCameraCore {
public:
    bool isCanMoveCamera = true;
    float mouseScrollWheel = 0.0f;
    // The largest orthographic size.
    float jiaojumax = 50.0f;

    yidong();
    void Awake() override { Wake(*this); }
    void Start() override { TakeScreen(); }
    void Update() override;
    void LateUpdate() override { InertiaStep(); }

    // The root straight toward the point at followSpeed; the speed argument is not used.
    void MoveToTarget(eng::Vector3 point, float speed);
    void StopCamraMove() { isCanMoveCamera = false; }
    void jiaoju100() { jiaojumax = 1000.0f; }

protected:
    float MaxSize() const override { return jiaojumax; }
};

class CameraManager1 : public SingleInstance<CameraManager1>, public TouchCameraCore {
public:
    CameraManager1();
    void Awake() override { Wake(*this); }
    void Start() override { TakeScreen(); }
    void Update() override { ReadTouches(); }
    void LateUpdate() override { InertiaStep(); }

    void MoveToTarget(eng::Vector3 point) { Follow(point); }
};

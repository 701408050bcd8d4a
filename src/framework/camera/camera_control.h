#pragma once
// The Head Factory's tap gate: the tap router handles a tap only while isCameraCtrl is set. A camera jump
// closes it at its start and at its end; the screen that the jump opened reopens it.

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/camera/action_center.h"

namespace eng {
class Camera;
}

class CameraControl : public ActionBase {
public:
    static constexpr const char* kCameraChild = "MainCamera";

    bool isCameraCtrl = false;
    eng::Ref<eng::Camera> mainCamera;
    float mouseScrollWheel = 0.0f;
    // Gesture records; written here, read by nothing.
    eng::Vector3 startPosition;
    eng::Vector3 startAngles;
    eng::Vector3 targetPosition;
    eng::Vector3 targetAngles;
    eng::Vector3 viewportPosition;
    float releaseTime = 0.0f;

    void Init() override;
    void RegisterAction() override;
    void RemoveAction() override;
    void Update() override;

    void StartCameraControl() {}
    void StopCameraControl() { isCameraCtrl = false; }
    void tingzhi() { isCameraCtrl = false; }
    void kaishi() { isCameraCtrl = true; }
    // Records the pointer's viewport position and the component's position and angles.
    void aa();
    void aa1() { RecordPose(); }
    void LimitCamera() { RecordPose(); }

private:
    void RecordPose();
};

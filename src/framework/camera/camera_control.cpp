/*
 * Subscribes the tap gate to the camera events and keeps a record of its own pose. The stop event
 * closes the gate, while the handler of the start event is empty. Each subscription is keyed by
 * this object, which is how RemoveAction finds it again.
 */
#include "framework/camera/camera_control.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

void CameraControl::Init() {
    // With two or more fingers down, both the camera lookup and the pose record are skipped.
    if (eng::Input::touchCount() > 1) return;
    if (eng::Transform* child = transform()->Find(kCameraChild))
        mainCamera = child->gameObject()->GetComponent<eng::Camera>();
    RecordPose();
}

void CameraControl::RegisterAction() {
    GameEvent::StartCameraControl.Add(this, [this] { StartCameraControl(); });
    GameEvent::StopCameraControl.Add(this, [this] { StopCameraControl(); });
}

void CameraControl::RemoveAction() {
    GameEvent::StartCameraControl.Remove(this);
    GameEvent::StopCameraControl.Remove(this);
}

void CameraControl::Update() {
    mouseScrollWheel = eng::Input::GetAxis("Mouse ScrollWheel");
}

void CameraControl::aa() {
    if (const eng::Camera* camera = mainCamera.get())
        viewportPosition = camera->ScreenToViewportPoint(eng::Input::mousePosition());
    RecordPose();
}

void CameraControl::RecordPose() {
    startPosition = transform()->position();
    startAngles = transform()->eulerAngles();
    targetPosition = startPosition;
    targetAngles = startAngles;
    releaseTime = eng::Time::time();
}

/*
 * Mirrors one camera onto another and, separately, moves an object by mouse drag.
 */
#include "framework/camera/camera_follow.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

void CameraFollow::Start() {
    curCamera = GetComponent<eng::Camera>();
}

// Copying in the late step picks up what the followed camera did in this frame's Update.
void CameraFollow::LateUpdate() {
    const eng::Camera* target = followTarget.get();
    if (!target) return;
    const eng::Transform* from = target->transform();
    transform()->SetPosition(from->position());
    transform()->SetEulerAngles(from->eulerAngles());
    if (eng::Camera* own = curCamera.get()) own->SetOrthographicSize(target->orthographicSize());
}

void Controll::Update() {
    if (eng::Input::GetMouseButtonDown(0)) isMouseDown = true;
    if (eng::Input::GetMouseButtonUp(0)) {
        isMouseDown = false;
        // Zero stands for "no earlier point", so the next press does not jump from where this one
        // ended.
        lastMousePosition = eng::Vector3::zero;
    }
    if (!isMouseDown) return;
    const eng::Vector3 pointer = eng::Input::mousePosition();
    // The first frame of a press only records where it began.
    if (lastMousePosition != eng::Vector3::zero) {
        // Screen y becomes world z, and the step is subtracted: 10 pixels to the right move the
        // object 0.5 units towards negative x.
        offset = eng::Vector3(pointer.x - lastMousePosition.x, 0.0f, pointer.y - lastMousePosition.y);
        transform()->SetPosition(transform()->position() - offset * 0.05f);
    }
    lastMousePosition = pointer;
}

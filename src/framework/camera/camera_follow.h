#pragma once
// Two small camera scripts of the Head Factory: a second camera that copies the main one every frame, and a
// mouse-drag mover for the object that carries it.

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

namespace eng {
class Camera;
}

class CameraFollow : public BaseBehavior {
public:
    eng::Ref<eng::Camera> followTarget;
    eng::Ref<eng::Camera> curCamera;

    void Start() override;
    // Position, angles and orthographic size of the followed camera.
    void LateUpdate() override;
};

class Controll : public BaseBehavior {
public:
    bool isMouseDown = false;
    eng::Vector3 lastMousePosition;
    eng::Vector3 offset;

    void Update() override;
};

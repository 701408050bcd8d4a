/*
 * Declares fields with their starting values and no method or override, so they change only when
 * the scene or other code sets them.
 */
#pragma once
// An empty free-camera shell the Head Factory scene may carry; it has no operations.

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "head_factory_screens/user_input.h"

namespace eng {
class Camera;
}
// The name is enough here, because the class is used only inside a Ref.
class CameraManager;

class xjyidong : public BaseBehavior {
public:
    eng::Vector3 m_camRot;
    eng::Ref<eng::Transform> m_camTransform;
    float m_rotateSpeed = 1.0f;
    float m_speed = 1.5f;
    float moveSpeed = 0.0f;
    float x_m = 0.0f;
    float y_m = 0.0f;
    float z_m = 0.0f;
    float d = 0.0f;
    float cc = 0.0f;
    float aa = 0.0f;
    eng::Ref<eng::Camera> mainCamera;
    bool m_bIsNewbieGuide = true;
    bool m_bIsLockMouse = false;
    bool m_bIsUnFollow = false;
    bool m_BGLockMouseMove = false;
    bool onClick = false;
    eng::Vector2 mouseOriginalPoint;
    eng::Vector2 mouseLastPoint;
    eng::Ref<CameraManager> cameraManager;
    // Built without callbacks, so its UserControl reports nothing until some are assigned.
    UserInput userInput;
    std::function<void()> ClickCallBack;
    bool isFollowWorship = false;
};

#pragma once
// A drag adapter of the Head Factory: pointer drags on its interface element, and the pointer reports of
// its UserInput, become moves of the shared older touch camera (CameraManager).

#include <functional>
#include <optional>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/event_system.h"
#include "framework/base_behavior.h"
#include "head_factory_screens/user_input.h"

class CameraManager;

class Move_Scal : public BaseBehavior, public eng::IDragHandler {
public:
    // The transform whose axes and position the drag point is taken from.
    eng::Ref<eng::Transform> ma;
    eng::Vector3 camera_right;
    eng::Vector3 camera_up;
    eng::Vector3 camera_forward;
    float dragSpeed = 0.0f;
    // The last drag point.
    eng::Vector3 p1;
    eng::Ref<CameraManager> cameraManager;
    eng::Vector2 mouseOriginalPoint;
    eng::Vector2 mouseLastPoint;
    bool onClick = false;
    bool m_bIsLockMouse = false;
    bool m_BGLockMouseMove = false;
    bool m_bIsUnFollow = false;
    bool m_bIsNewbieGuide = true;
    // Built when the component starts; nothing polls it.
    std::optional<UserInput> userInput;
    std::function<void()> ClickCallBack;

    void Awake() override;
    void Start() override;
    void OnDrag(eng::PointerEventData& eventData) override;

    void ControlStart(eng::Vector2 pos);
    void ControlMove(eng::Vector2 pos);
    void ControlStationary(eng::Vector2 pos) { ControlMove(pos); }
    // The three-coordinate forms move by the offset from the last drag point.
    void ControlStart(float x, float y, float z);
    void ControlMove(float x, float y, float z);
    void ControlStationary(float x, float y, float z) { ControlMove(x, y, z); }

private:
    bool Locked() const { return m_bIsLockMouse || m_BGLockMouseMove; }
    void MoveCamera(eng::Vector2 offset);
};

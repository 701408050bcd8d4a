/*
 * Feeds two kinds of pointer input into one camera move. A drag event passes its own delta on
 * directly, while the UserInput callbacks built in Start go through ControlStart and ControlMove,
 * which obey the lock and guide flags. The press has to come first, as it sets onClick and the
 * point the first offset is measured from.
 */
#include "head_factory_screens/move_scal.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/camera/camera_manager.h"

void Move_Scal::Awake() {
    // Taken once: a later turn of the transform isn't followed, though OnDrag reads its position
    // afresh.
    if (const eng::Transform* axes = ma.get()) {
        camera_right = axes->right();
        camera_up = axes->up();
        camera_forward = axes->forward();
    }
}

void Move_Scal::Start() {
    eng::Ref<Move_Scal> self = this;
    auto start = [self](eng::Vector2 pos) {
        if (Move_Scal* drag = self.get()) drag->ControlStart(pos);
    };
    auto move = [self](eng::Vector2 pos) {
        if (Move_Scal* drag = self.get()) drag->ControlMove(pos);
    };
    auto stationary = [self](eng::Vector2 pos) {
        if (Move_Scal* drag = self.get()) drag->ControlStationary(pos);
    };
    userInput.emplace(start, move, stationary);
}

void Move_Scal::MoveCamera(eng::Vector2 offset) {
    if (CameraManager* shared = cameraManager.get()) shared->CameraMove(offset);
}

void Move_Scal::OnDrag(eng::PointerEventData& eventData) {
    const eng::Transform* axes = ma.get();
    const eng::Vector3 origin = axes ? axes->position() : eng::Vector3::zero;
    const float scale = dragSpeed * eng::Time::timeScale();
    // Unit length keeps a vertical drag on the same scale as a sideways one: up (0, 1, 0) and
    // forward (0, 0, 1) give about (0, 0.71, 0.71).
    const eng::Vector3 n = (camera_up + camera_forward).normalized();
    p1 = origin - camera_right * (eng::Input::GetAxis("Mouse X") * scale) -
         n * (eng::Input::GetAxis("Mouse Y") * scale);
    // The camera takes a screen offset: the drag's own movement, not the world point just computed.
    MoveCamera(eventData.delta);
}

void Move_Scal::ControlStart(eng::Vector2 pos) {
    ControlStart(pos.x, pos.y, 0.0f);
    if (!m_bIsLockMouse)
        if (CameraManager* shared = cameraManager.get()) shared->CleanInertialMoveSpeeds();
}

void Move_Scal::ControlStart(float x, float y, float /*z*/) {
    // Ahead of the lock check, so a press is reported even while the mouse is locked.
    if (ClickCallBack) ClickCallBack();
    if (m_bIsLockMouse) return;
    m_bIsUnFollow = true;
    mouseOriginalPoint = mouseLastPoint = eng::Vector2(x, y);
    onClick = true;
}

void Move_Scal::ControlMove(eng::Vector2 pos) {
    if (Locked()) return;
    if (onClick && !m_bIsNewbieGuide) MoveCamera(pos - mouseLastPoint);
    // Kept up while the guide holds the camera, so the first move after it is one step, not the
    // whole path.
    mouseLastPoint = pos;
}

void Move_Scal::ControlMove(float x, float y, float /*z*/) {
    if (Locked()) return;
    if (onClick && !m_bIsNewbieGuide) MoveCamera(eng::Vector2(x - p1.x, y - p1.y));
    mouseLastPoint = eng::Vector2(x, y);
}

/*
 * Turns the input manager's touch, pinch and wheel events into rig movement and zoom. A drag only
 * sets m_vSpeed; LateUpdate moves the rig by it, decays it and then clamps rig and zoom, so the
 * rig glides on after the finger lifts. The scene controller can lock drag and zoom separately.
 * The tweened moves clear the speed first and then pass through the same clamp each frame.
 */
#include "framework/camera/camera_mgr.h"

#include <cmath>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "framework/camera/camera_tweens.h"
#include "framework/camera/input_mgr.h"
#include "framework/logic/timer.h"

namespace {

// A scene without a scene controller has nobody to lock the camera.
bool DragAllowed() {
    MainMgr* main = MainMgr::Instance();
    return !main || main->CameraDragCtrl;
}

bool ScaleAllowed() {
    MainMgr* main = MainMgr::Instance();
    return !main || main->CameraScaleCtrl;
}

float ScreenRatio() {
    InputMgr* input = InputMgr::Instance();
    // Without an input manager, pixel offsets stay unscaled.
    return input ? input->ScreenRatio() : 1.0f;
}

}  // namespace

void CameraMgr::Start() {
    m_cMainCamera = eng::Camera::main();
    // Nobody unsubscribes from the input events, so a handler checks that this manager still exists.
    eng::Ref<CameraMgr> self = this;
    // Wraps a member function as an event handler. It is generic because touch events carry a
    // position, while pinch and wheel events carry a number.
    auto on = [self](auto handler) {
        return [self, handler](auto value) {
            if (CameraMgr* mgr = self.get()) (mgr->*handler)(value);
        };
    };
    if (InputMgr* input = InputMgr::Instance()) {
        input->TouchDownEvent += on(&CameraMgr::UserClickStart);
        input->TouchStationaryEvent += on(&CameraMgr::UserClickStay);
        input->TouchMoveEvent += on(&CameraMgr::UserClickMove);
        input->TouchUPEvent += on(&CameraMgr::UserClickEnd);
        input->DoubleTouchStartEvent += on(&CameraMgr::UserTwoClickStart);
        input->DoubleTouchMoveEvent += on(&CameraMgr::UserTwoClickMove);
        input->DoubleTouchEndEvent += on(&CameraMgr::UserTwoClickEnd);
        input->MouseScrollWheelEvent += on(&CameraMgr::UserMouseScrollWheel);
    }
    // Until these 2 s have passed, the camera keeps the culling mask it came with.
    Timer::DelayTimer(this, 2.0f, [this] {
        if (eng::Camera* camera = m_cMainCamera.get()) camera->SetCullingMask(kCullingMaskAfterStart);
    });
}

float CameraMgr::OrthographicSize() const {
    const eng::Camera* camera = m_cMainCamera.get();
    // The fallback makes the zoom factor in CamerMove exactly 1.
    return camera ? camera->orthographicSize() : m_fStandardView;
}

// A new touch halts a running glide at once. The position must be stored here, or the first move
// would be measured from where the last touch ended.
void CameraMgr::UserClickStart(eng::Vector3 position) {
    m_cPrevMousePos = position;
    m_bIsUnFollow = true;
    m_vSpeed = eng::Vector3::zero;
}

void CameraMgr::UserClickStay(eng::Vector3) {}

void CameraMgr::UserClickMove(eng::Vector3 position) {
    const float dt = eng::Time::deltaTime();
    // A frame without time has no speed; its offset is measured into the next frame's move.
    if (!(dt > 0.0f)) return;
    m_bIsDeceleration = true;
    const float ratio = ScreenRatio();
    // Previous minus current, so the rig moves against the finger and the scene appears to follow
    // it.
    const float dx = (m_cPrevMousePos.x - position.x) * ratio * m_fScreenOffsetScale;
    const float dz = (m_cPrevMousePos.y - position.y) * ratio * m_fScreenOffsetScale;
    // Dividing by the frame time gives a speed, which CamerMove multiplies by the frame time
    // again: an offset of 10 in 0.02 s becomes 500 per second when speedScale is 1.
    eng::Vector3 speed = eng::Vector3(dx, 0.0f, dz) * speedScale / dt;
    const float yaw = m_cMainCamera ? m_cMainCamera->transform()->eulerAngles().y : 0.0f;
    // Only the yaw is applied, so the drag follows the view's heading but stays on the ground
    // whatever the camera's pitch.
    speed = eng::Quaternion::Euler(0.0f, yaw, 0.0f) * speed;
    if (speed.sqrMagnitude() > kMaxSpeed * kMaxSpeed) {
        eng::Log::Info("滑动速度超过最大值 1200");
        // Shortens the speed to the limit but keeps its direction.
        speed = speed.normalized() * kMaxSpeed;
    }
    m_vSpeed = speed;
    m_cPrevMousePos = position;
}

// The speed is left as it is, and LateUpdate carries it on as the glide.
void CameraMgr::UserClickEnd(eng::Vector3) {}

void CameraMgr::UserTwoClickStart(float distance) {
    m_fTwoClickDistance = distance;
}

void CameraMgr::UserTwoClickMove(float distance) {
    // Fingers closing from 300 to 200 pixels give a step of 1 at a ratio of 1. The distance is
    // stored again below, so the next event adds only its own change.
    CameraScaleView((m_fTwoClickDistance - distance) * ScreenRatio() * 0.01f);
    m_fTwoClickDistance = distance;
}

void CameraMgr::UserTwoClickEnd(float) {
    m_fTwoClickDistance = 0.0f;
}

void CameraMgr::UserMouseScrollWheel(float value) {
    CameraScaleView(value);
}

void CameraMgr::LateUpdate() {
    const float dt = eng::Time::deltaTime();
    CamerMove(m_vSpeed);
    if (m_bIsDeceleration) {
        // A negative rate would make the power NaN for fractional frame times.
        const float rate = decelerationRate > 0.0f ? decelerationRate : 0.0f;
        // The rate is the share of speed left after one second: at 0.25, a frame of 0.5 s halves
        // it. A rate of 0 ends the glide within one frame, except in a frame without time, where
        // the power is 1.
        m_vSpeed = m_vSpeed * std::pow(rate, dt);
        // Decay alone would never reach zero, so below 1 unit per second the glide ends.
        if (m_vSpeed.magnitude() < 1.0f) {
            m_vSpeed = eng::Vector3::zero;
            m_bIsDeceleration = false;
        }
    }
    // Comes last so that it also corrects the move just made.
    LimitInBoundary();
}

void CameraMgr::CamerMove(eng::Vector3 speed) {
    if (!DragAllowed() || speed == eng::Vector3::zero) return;
    // Guards the division below.
    if (!(m_fStandardView > 0.0f)) return;
    eng::Transform* rig = transform();
    // The step grows with the visible area: at twice the standard size the rig moves twice as far,
    // which keeps the scene under the finger at any zoom.
    rig->SetLocalPosition(rig->localPosition() +
                          speed * (OrthographicSize() / m_fStandardView) * eng::Time::deltaTime());
}

void CameraMgr::LimitInBoundary() {
    // Worked out afresh each frame, so a changed center or size applies at once. A center x of 10
    // with a size x of 40 allows -10 to 30.
    m_fMinBoundaryX = center.x - size.x * 0.5f;
    m_fMaxBoundaryX = center.x + size.x * 0.5f;
    m_fMinBoundaryZ = center.z - size.z * 0.5f;
    m_fMaxBoundaryZ = center.z + size.z * 0.5f;
    eng::Transform* rig = transform();
    eng::Vector3 p = rig->position();
    const eng::Vector3 clamped(eng::Mathf::Clamp(p.x, m_fMinBoundaryX, m_fMaxBoundaryX), p.y,
                               eng::Mathf::Clamp(p.z, m_fMinBoundaryZ, m_fMaxBoundaryZ));
    if (clamped.x != p.x || clamped.z != p.z) rig->SetPosition(clamped);
    if (eng::Camera* camera = m_cMainCamera.get()) {
        const float s = camera->orthographicSize();
        // CameraScaleView and SetOrthographicSize write unlimited values and rely on this step to
        // bring them into range.
        const float limited = eng::Mathf::Clamp(s, viewScale.x, viewScale.y);
        if (limited != s) camera->SetOrthographicSize(limited);
    }
}

void CameraMgr::CameraScaleView(float step) {
    if (!ScaleAllowed()) return;
    if (eng::Camera* camera = m_cMainCamera.get())
        camera->SetOrthographicSize(camera->orthographicSize() + viewSpeedScale * step);
}

void CameraMgr::StopCamraMove() {
    eng::DOKill(transform());
}

void CameraMgr::CameraMoveView(eng::Vector3 position, float orthographicSize, float duration,
                               CallBack endEvent) {
    // Otherwise LateUpdate would go on adding the glide on top of the tween.
    m_vSpeed = eng::Vector3::zero;
    eng::Tween move = eng::DOMove(transform(), position, duration);
    camera_tweens::OrthoSize(m_cMainCamera.get(), orthographicSize, duration);
    camera_tweens::OnMoveEnd(move, std::move(endEvent));
}

// The target is a local position of the rig, whereas CameraMoveView takes a world position. The
// callback follows the move, not the zoom.
void CameraMgr::CameraMove(eng::Vector3 target, float orthographicSize, CallBack finish) {
    m_vSpeed = eng::Vector3::zero;
    camera_tweens::OrthoSize(m_cMainCamera.get(), orthographicSize, 0.5f).SetEase(eng::Ease::Linear);
    eng::Tween move = eng::DOLocalMove(transform(), target, 0.5f);
    camera_tweens::OnMoveEnd(move, std::move(finish));
}

// Makes one frame's step and stops exactly at the point, so it has to be called each frame until
// the rig arrives.
void CameraMgr::MoveToTarget(eng::Vector3 point, float speed) {
    if (speed == 0.0f) speed = followSpeed;
    eng::Transform* rig = transform();
    rig->SetPosition(eng::Vector3::MoveTowards(rig->position(), point, speed * eng::Time::deltaTime()));
}

// Jumps at once, but a point outside the box is pulled back in the next LateUpdate.
void CameraMgr::SetPosition(eng::Vector3 position) {
    transform()->SetPosition(position);
}

void CameraMgr::SetOrthographicSize(float orthographicSize) {
    if (eng::Camera* camera = m_cMainCamera.get()) camera->SetOrthographicSize(orthographicSize);
}

eng::Vector3 CameraMgr::GetCameraOffset() const {
    const eng::Camera* camera = m_cMainCamera.get();
    if (!camera) return eng::Vector3::zero;
    const eng::Transform* parent = camera->transform()->parent();
    return parent ? parent->localPosition() : eng::Vector3::zero;
}

// The stored reference still reaches the camera while it is inactive, so OpenMainCamera needs no
// new search.
void CameraMgr::CloseMainCamera() {
    if (eng::Camera* camera = m_cMainCamera.get()) camera->gameObject()->SetActive(false);
}

void CameraMgr::OpenMainCamera() {
    if (eng::Camera* camera = m_cMainCamera.get()) camera->gameObject()->SetActive(true);
}

/*
 * Moves an orthographic camera by shifting its parent, and zooms it by its orthographic size. Wake
 * has to fill the references and TakeScreen the pixel scale before input has an effect. CameraMove
 * shifts the root and records each shift, StartInertialMove averages the records into a glide
 * speed, and InertiaStep glides by it until it has decayed. ReadTouches handles the pinch alone;
 * drags come in through CameraMove.
 */
#include "head_factory_screens/touch_camera.h"

#include <cmath>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"

namespace {

// yidong takes its upper size from jiaojumax through MaxSize(), so changing the 50 here does not
// change its zoom range.
constexpr TouchCameraTuning kYidong{10.0f, 50.0f, 30.0f, true, 0.0f};
constexpr TouchCameraTuning kCameraManager1{10.0f, 20.0f, 20.0f, false, 5.0f};

void WithCallback(eng::Tween move, std::function<void()> callBack) {
    if (callBack) move.OnComplete(std::move(callBack));
}

}  // namespace

void TouchCameraCore::Wake(eng::Behaviour& owner) {
    self = owner.transform();
    camera = owner.GetComponent<eng::Camera>();
    // All moves go to the parent; without one, Root() is null and they do nothing.
    cameraRoot = owner.transform()->parent();
}

void TouchCameraCore::TakeScreen() {
    const int width = eng::Device::ScreenWidth();
    // A width of 0 gives a factor of 0, which stills drag and zoom instead of dividing by zero.
    screenAdjust = width > 0 ? 1.0f / static_cast<float>(width) : 0.0f;
}

void TouchCameraCore::SetCameraSize(float addValue) {
    // Without a MainMgr, zooming stays allowed.
    if (MainMgr* main = MainMgr::Instance(); main && !main->CameraScaleCtrl) return;
    eng::Camera* c = camera.get();
    if (!c) return;
    // On a screen 1080 pixels wide, a change of 108 at speed 30 alters the size by 3.
    c->SetOrthographicSize(eng::Mathf::Clamp(
        c->orthographicSize() + cameraScaleSpeed * addValue * screenAdjust, tuning_.minSize, MaxSize()));
}

void TouchCameraCore::LimitCameraPoint() {
    eng::Transform* root = Root();
    if (!root) return;
    const eng::Vector3 p = root->position();
    cameraPoint = eng::Vector3(eng::Mathf::Clamp(p.x, boundary.x, boundary.y), p.y,
                               eng::Mathf::Clamp(p.z, boundary.z, boundary.w));
    root->SetPosition(cameraPoint);
}

void TouchCameraCore::CameraMove(float mouseOffsetX, float mouseOffsetY) {
    // A drag during a glide stops it and drops its samples, so they don't enter the next average.
    if (inertialMove) {
        inertialMove = false;
        inertialMoveSpeeds.clear();
        inertialMoveSpeedsIndex = 0;
    }
    const eng::Transform* eye = self.get();
    if (!eye) return;
    const float a = screenAdjust * moveSpeed;
    // The camera's up vector is flattened so that a vertical drag does not change the root's
    // height. If hardly anything is left of it, the direction becomes zero rather than the normal
    // of a near-zero vector.
    eng::Vector3 h = eye->up();
    h.y = 0.0f;
    h = h.magnitude() < 0.00001f ? eng::Vector3::zero : h.normalized();
    cameraMoveOffset = eye->right() * (mouseOffsetX * a) + h * (mouseOffsetY * a);
    if (eng::Transform* root = Root()) root->SetPosition(root->position() - cameraMoveOffset);
    InertialMoveSpeedsAdd(cameraMoveOffset);
}

void TouchCameraCore::InertialMoveSpeedsAdd(eng::Vector3 v) {
    const int count = static_cast<int>(inertialMoveSpeeds.size());
    if (count < inertialMoveCount) {
        inertialMoveSpeeds.push_back(v);
        return;
    }
    // Reached with no samples only when inertialMoveCount is 0 or less; the modulo below would
    // then divide by zero. Otherwise the buffer is a ring: with a limit of 5, the sixth sample
    // replaces the first.
    if (count == 0) return;
    if (inertialMoveSpeedsIndex < 0 || inertialMoveSpeedsIndex >= count) inertialMoveSpeedsIndex = 0;
    inertialMoveSpeeds[static_cast<std::size_t>(inertialMoveSpeedsIndex)] = v;
    inertialMoveSpeedsIndex = (inertialMoveSpeedsIndex + 1) % count;
}

void TouchCameraCore::StartInertialMove() {
    if (inertialMoveSpeeds.empty()) return;
    eng::Vector3 sum;
    for (const eng::Vector3& v : inertialMoveSpeeds) sum += v;
    eng::Vector3 speed = sum / static_cast<float>(inertialMoveSpeeds.size());
    // For an average of length 30, CameraManager1 starts no glide, as its limit is 5, while yidong
    // scales it down to 20 and InertiaStep then caps it at 5.
    if (tuning_.rejectFlingOver > 0.0f) {
        if (speed.magnitude() > tuning_.rejectFlingOver) return;
    } else if (speed.magnitude() > kFlingCap) {
        speed = speed.normalized() * kFlingCap;
    }
    inertialMoveSpeed = speed;
    inertialMove = true;
}

void TouchCameraCore::InertiaStep() {
    eng::Transform* root = Root();
    if (inertialMove && root) {
        if (tuning_.stepTwiceCapped && inertialMoveSpeed.magnitude() > kStepCap)
            inertialMoveSpeed = inertialMoveSpeed.normalized() * kStepCap;
        root->SetPosition(root->position() - inertialMoveSpeed);
        LimitCameraPoint();
        // The exponent grows with the frame time, so the decay over a second does not depend on
        // the frame rate. A base of 0.5 with an index speed of 1 halves the speed per second of
        // steps.
        const float decay = std::pow(inertialDecaySpeed, eng::Time::deltaTime() * inertialIndexSpeed);
        // A negative base with a fractional exponent has no real power; such a decay stops the glide.
        inertialMoveSpeed = std::isfinite(decay) ? inertialMoveSpeed * decay : eng::Vector3::zero;
        if (inertialMoveSpeed.magnitude() < 0.001f) inertialMove = false;
    }
    // Also runs without a glide, which keeps drags, tweens and followed moves inside the boundary.
    LimitCameraPoint();
}

int TouchCameraCore::ReadTouches() {
    const int touches = eng::Input::touchCount();
    if (touches < 2) return touches;
    oneTouch = eng::Input::GetTouch(0);
    twoTouch = eng::Input::GetTouch(1);
    const float current = (oneTouch.position - twoTouch.position).magnitude();
    // Without this start value, the first movement would zoom by the whole finger distance instead
    // of its change.
    if (twoTouch.phase == eng::TouchPhase::Began) twoTouchDistance = current;
    if (oneTouch.phase == eng::TouchPhase::Moved || twoTouch.phase == eng::TouchPhase::Moved) {
        // Fingers moving apart make the view smaller: a zoom in.
        SetCameraSize(twoTouchDistance - current);
        // Each frame zooms only by the change since the last one.
        twoTouchDistance = current;
    }
    if (twoTouch.phase == eng::TouchPhase::Ended) twoTouchDistance = 0.0f;
    return touches;
}

void TouchCameraCore::MoveToLookatPointBySpeed(eng::Vector3 point, float speed,
                                               std::function<void()> callBack) {
    // The speed-based tween reads its duration argument as units per second. Without a root, no
    // tween starts and callBack is not run.
    if (eng::Transform* root = Root())
        WithCallback(eng::DOMove(root, point, speed).SetSpeedBased(), std::move(callBack));
}

void TouchCameraCore::MoveToLookatPointByTime(eng::Vector3 point, float duration,
                                              std::function<void()> callBack) {
    if (eng::Transform* root = Root()) WithCallback(eng::DOMove(root, point, duration), std::move(callBack));
}

void TouchCameraCore::SetPosition(eng::Vector3 position) {
    if (eng::Transform* root = Root()) eng::DOMove(root, position, 0.5f);
}

eng::Vector3 TouchCameraCore::GetPosition() const {
    const eng::Transform* root = Root();
    return root ? root->position() : eng::Vector3::zero;
}

void TouchCameraCore::Follow(eng::Vector3 point) {
    // One step per call, so the caller repeats it each frame; MoveTowards stops at the point
    // without overshooting.
    if (eng::Transform* root = Root())
        root->SetPosition(
            eng::Vector3::MoveTowards(root->position(), point, followSpeed * eng::Time::deltaTime()));
}

// ---- yidong ----

yidong::yidong() : TouchCameraCore(kYidong) {}

void yidong::Update() {
    InertiaStep();
    const int touches = ReadTouches();
    // With no touch the flag keeps its last value.
    if (touches == 1) isCanMoveCamera = true;
    if (touches >= 2) isCanMoveCamera = false;
    mouseScrollWheel = eng::Input::GetAxis("Mouse ScrollWheel");
    // A wheel value of 0.1 counts as -30 pixels, so a positive turn zooms in, as spreading fingers
    // do.
    if (std::fabs(mouseScrollWheel) > 0.01f) SetCameraSize(mouseScrollWheel * -300.0f);
}

void yidong::MoveToTarget(eng::Vector3 point, float /*speed*/) {
    Follow(point);
}

// ---- CameraManager1 ----

CameraManager1::CameraManager1() : TouchCameraCore(kCameraManager1) {}

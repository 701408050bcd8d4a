/*
 * Pans, zooms and tweens the touch camera, with positions applied to the root and zoom to the
 * camera itself. CameraMove applies a drag step and stores it in the ring; StartInertialMove
 * averages the ring into a glide, which LateStep moves and decays until it is too small to see.
 * LateStep also clamps the root on every pass, glide or not. Drags and tweens compete for the
 * root, so a drag step kills running tweens before it moves.
 */
#include "framework/camera/camera_manager.h"

#include <cmath>
#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "framework/camera/camera_tweens.h"
#include "head_factory_screens/dev/gmui.h"

namespace {

std::string PointText(eng::Vector3 p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

float Distance(eng::Vector2 a, eng::Vector2 b) {
    return (a - b).magnitude();
}

}  // namespace

// A missing camera reads as size 0, which LimitCameraPoint, with the default sizes, treats as
// fully zoomed in.
float CameraManager::CameraOrthoSize() const {
    return camera ? camera->orthographicSize() : 0.0f;
}

void CameraManager::SetCameraOrthoSize(float value) {
    if (eng::Camera* c = camera.get()) c->SetOrthographicSize(value);
}

eng::Transform* CameraManager::Root() const {
    eng::GameObject* root = cameraRoot.get();
    return root ? root->transform() : nullptr;
}

void CameraManager::Awake() {
    camera = GetComponent<eng::Camera>();
    self = gameObject();
    eng::Transform* parent = transform()->parent();
    // Without a parent there is no root, and neither pans nor clamps move anything.
    cameraRoot = parent ? parent->gameObject() : nullptr;
    inertialMoveSpeeds.clear();
}

void CameraManager::Start() {
    inertialMoveSpeeds = {};
    const int width = eng::Device::ScreenWidth();
    // Makes pixel offsets relative to the screen width, so a swipe across the whole screen pans
    // equally far at any resolution: on 1000 pixels, a 100-pixel drag counts as 0.1. An unknown
    // width gives 0, which stops pan and zoom instead of dividing by zero.
    screenAdjust = width > 0 ? 1.0f / static_cast<float>(width) : 0.0f;
}

void CameraManager::Update() {
    // The late step runs here too, so a running inertia moves and decays twice a frame.
    LateStep();

    const int touches = eng::Input::touchCount();
    // With no finger down the flag keeps its value, so after a pinch panning stays off until a
    // frame with exactly one touch.
    if (touches == 1) isCanMoveCamera = true;
    if (touches >= 2) {
        isCanMoveCamera = false;
        eng::Log::Debug("touchCount " + std::to_string(touches));
        oneTouch = eng::Input::GetTouch(0);
        twoTouch = eng::Input::GetTouch(1);
        const float current = Distance(oneTouch.position, twoTouch.position);
        // The reference is taken as the second finger lands, so the first movement is measured
        // from there and not from an older pinch.
        if (twoTouch.phase == eng::TouchPhase::Began) twoTouchDistance = current;
        if (oneTouch.phase == eng::TouchPhase::Moved || twoTouch.phase == eng::TouchPhase::Moved) {
            // Fingers spreading from 200 to 260 pixels pass -60, which on a 1000-pixel screen at
            // the default scale speed lowers the size by 1.2 and zooms in. The new distance then
            // becomes the reference, so each frame adds only its own change.
            SetCameraSize(twoTouchDistance - current);
            twoTouchDistance = current;
        }
        if (twoTouch.phase == eng::TouchPhase::Ended) twoTouchDistance = 0.0f;
    }

    mouseScrollWheel = eng::Input::GetAxis("Mouse ScrollWheel");
    // Small wheel noise is ignored. A value of 0.1 becomes -50 at the default scaleSpeed, which on
    // a 1000-pixel screen lowers the size by 1.
    if (std::fabs(mouseScrollWheel) > 0.01f) SetCameraSize(-(mouseScrollWheel * scaleSpeed));
}

void CameraManager::LateUpdate() {
    LateStep();
}

// One glide step followed by the clamp. As the clamp also runs without a glide, it pulls a tweened
// root back into the box too.
void CameraManager::LateStep() {
    eng::Transform* root = Root();
    if (inertialMove && root) {
        if (inertialMoveSpeed.magnitude() > kMaxInertialStep) {
            inertialMoveSpeed = inertialMoveSpeed.normalized() * kMaxInertialStep;
            eng::Log::Debug("w1");
        }
        root->SetPosition(root->position() - inertialMoveSpeed);
        LimitCameraPoint();
        eng::Log::Debug(PointText(root->position()));
        // The frame time sits in the exponent so that the decay does not depend on the frame rate:
        // a base of 0.25 and an index speed of 1 leave half the step after 0.5 s. A base of 1
        // never slows the glide.
        const float exponent = eng::Time::deltaTime() * inertialIndexSpeed;
        const float decay = std::pow(inertialDecaySpeed, exponent);
        // A negative base with a fractional exponent has no real power; such a decay stops the inertia.
        inertialMoveSpeed = std::isfinite(decay) ? inertialMoveSpeed * decay : eng::Vector3::zero;
        // Multiplying only approaches zero, so a step below 0.001 units counts as the end.
        if (inertialMoveSpeed.magnitude() < 0.001f) {
            inertialMove = false;
            eng::Log::Debug("w2");
        }
    }
    LimitCameraPoint();
}

// A positive value zooms out. The whole call is dropped while the scene controller locks scaling.
void CameraManager::SetCameraSize(float addValue) {
    if (MainMgr* main = MainMgr::Instance(); main && !main->CameraScaleCtrl) return;
    eng::Camera* c = camera.get();
    if (!c) return;
    const GMUI* gm = GMUI::Instance();
    // The GM screen can lift the upper limit; the lower one stays.
    const float upper = gm && gm->IsIgnoreViewScale ? 999999.0f : maxSize;
    const float next =
        eng::Mathf::Clamp(c->orthographicSize() + cameraScaleSpeed * addValue * screenAdjust, minSize, upper);
    // Pan steps grow with the zoom: size 15 gives 0.75, 20 gives 1, 30 gives 1.5, and from 40 on
    // the ratio stays at 2.
    cameraMoveRatio = 1.0f + eng::Mathf::Clamp((next - 20.0f) * 0.05f, -0.9f, 1.0f);
    c->SetOrthographicSize(next);
    cameraMoveOffset = eng::Vector3::zero;
}

void CameraManager::LimitCameraPoint() {
    eng::Transform* root = Root();
    if (!root) return;
    const float s = CameraOrthoSize();
    const float span = maxSize - minSize;
    // Equal limits leave no range to blend over: the box is the one of the side the size is on.
    const float t =
        span != 0.0f ? eng::Mathf::Clamp01(1.0f - (s - minSize) / span) : (s <= minSize ? 1.0f : 0.0f);
    // t is 0 at maxSize and 1 at minSize. With sizes from 15 to 45, a size of 30 gives 0.5, the
    // box halfway between minBoundary and maxBoundary.
    const eng::Vector4 box = minBoundary + (maxBoundary - minBoundary) * t;
    const eng::Vector3 p = root->position();
    const eng::Vector3 clamped(eng::Mathf::Clamp(p.x, box.x, box.y), p.y,
                               eng::Mathf::Clamp(p.z, box.z, box.w));
    if (clamped.x != p.x || clamped.z != p.z) root->SetPosition(clamped);
    cameraPoint = clamped;
}

void CameraManager::StopInertia() {
    inertialMove = false;
    CleanInertialMoveSpeeds();
}

void CameraManager::CameraMove(eng::Vector2 offset) {
    if (!isCanMoveCamera) return;
    // The finger takes over here; a tween left running would write its own position over this
    // step.
    StopCamraMove();
    if (inertialMove) {
        // The samples behind the old glide are dropped, so the new drag fills an empty ring from
        // its start.
        StopInertia();
        inertialMoveSpeedsIndex = 0;
    }
    eng::Transform* root = Root();
    const float k = screenAdjust * moveSpeed;
    const eng::Vector3 right = transform()->right();
    eng::Vector3 flatUp = transform()->up();
    // Without its height and brought back to length 1, the up direction moves the root over the
    // ground at the same rate for any tilt. A camera that looks level has no ground part in it, so
    // vertical drags then do nothing.
    flatUp.y = 0.0f;
    flatUp = flatUp.magnitude() < 0.00001f ? eng::Vector3::zero : flatUp.normalized();
    const eng::Vector3 step = (right * (offset.x * k) + flatUp * (offset.y * k)) * cameraMoveRatio;
    // Subtracting makes the ground follow the finger: a drag to the right moves the root to the
    // left.
    if (root) root->SetPosition(root->position() - step);
    cameraMoveOffset = step;
    InertialMoveSpeedsAdd(step);
}

// Fills the ring first, then overwrites it in turn: with a count of 5 and the index at 0, the
// sixth sample replaces the first.
void CameraManager::InertialMoveSpeedsAdd(eng::Vector3 sample) {
    if (static_cast<int>(inertialMoveSpeeds.size()) < inertialMoveCount) {
        inertialMoveSpeeds.push_back(sample);
        return;
    }
    // Reached with an empty ring only if the count is 0 or less; the modulo below would then
    // divide by zero.
    if (inertialMoveSpeeds.empty()) return;
    // The index survives a cleared ring and a changed count, so it is checked before use.
    if (inertialMoveSpeedsIndex < 0 || inertialMoveSpeedsIndex >= static_cast<int>(inertialMoveSpeeds.size()))
        inertialMoveSpeedsIndex = 0;
    inertialMoveSpeeds[static_cast<std::size_t>(inertialMoveSpeedsIndex)] = sample;
    inertialMoveSpeedsIndex = (inertialMoveSpeedsIndex + 1) % static_cast<int>(inertialMoveSpeeds.size());
}

void CameraManager::StartInertialMove() {
    if (inertialMoveSpeeds.empty()) return;
    inertialMove = true;
    eng::Log::Debug("inertialMove");
    eng::Vector3 sum;
    for (const eng::Vector3& v : inertialMoveSpeeds) sum += v;
    // The average is a distance per step, not per second: samples of 1, 2 and 3 along one axis
    // glide on at 2.
    inertialMoveSpeed = sum / static_cast<float>(inertialMoveSpeeds.size());
    // A fling this fast reads as a jump, not a glide.
    if (inertialMoveSpeed.magnitude() > kMaxInertialStep) inertialMove = false;
}

void CameraManager::StopCamraMove() {
    if (eng::Transform* root = Root()) eng::DOKill(root);
    if (eng::Camera* c = camera.get()) eng::DOKill(c);
    m_bIsMove = false;
    // Forgetting the target lets MoveToLookatPointBySpeed head for the same point again.
    lastTargetPostion = eng::Vector3::zero;
}

void CameraManager::MoveToLookatPointBySpeed(eng::Vector3 point, float speed, CallBack callBack) {
    eng::Log::Debug(PointText(point));
    if (!IsUpdateCamera) return;
    // A repeated call for the current target must not restart the tween.
    if ((point - lastTargetPostion).sqrMagnitude() < 1e-10f) return;
    m_bIsMove = true;
    lastTargetPostion = point;
    eng::Transform* root = Root();
    if (!root) return;
    eng::DOKill(root);
    // Speed-based means the number is units per second: 30 units at speed 10 take 3 s.
    eng::Tween move = eng::DOMove(root, point, speed).SetSpeedBased();
    camera_tweens::OnMoveEnd(move, std::move(callBack), [this] {
        m_bIsMove = false;
        lastTargetPostion = eng::Vector3::zero;
    });
}

// Works even while IsUpdateCamera is off, and leaves m_bIsMove and the remembered target alone.
void CameraManager::MoveToStartReturnBySpeed(eng::Vector3 point, float speed, CallBack callBack) {
    eng::Log::Debug(PointText(point));
    eng::Transform* root = Root();
    if (!root) return;
    eng::Tween move = eng::DOMove(root, point, speed).SetSpeedBased();
    camera_tweens::OnMoveEnd(move, std::move(callBack));
}

void CameraManager::MoveToLookatPointByTime(eng::Vector3 point, float duration, CallBack callBack) {
    eng::Log::Debug(PointText(point));
    if (!IsUpdateCamera) return;
    // A glide would otherwise keep shifting the root during the tween. The second stop at the end
    // discards samples gathered meanwhile.
    StopInertia();
    m_bIsMove = true;
    lastTargetPostion = point;
    eng::Transform* root = Root();
    if (!root) return;
    eng::DOKill(root);
    eng::Tween move = eng::DOMove(root, point, duration);
    camera_tweens::OnMoveEnd(move, std::move(callBack), [this] {
        m_bIsMove = false;
        StopInertia();
        lastTargetPostion = eng::Vector3::zero;
    });
}

// Unlike MoveToLookatPointByTime, this neither stops the inertia nor remembers the point.
void CameraManager::ADS_MoveToLookatPointByTime(eng::Vector3 point, float duration, CallBack callBack) {
    eng::Log::Debug(PointText(point));
    if (!IsUpdateCamera) return;
    m_bIsMove = true;
    eng::Transform* root = Root();
    if (!root) return;
    eng::DOKill(root);
    eng::Tween move = eng::DOMove(root, point, duration);
    camera_tweens::OnMoveEnd(move, std::move(callBack), [this] { m_bIsMove = false; });
}

void CameraManager::MoveSizeByTime(float targetSize, float duration, CallBack callBack, bool isStretch) {
    if (!IsUpdateCamera) return;
    eng::Camera* c = camera.get();
    if (!c) return;
    eng::DOKill(c);
    // Only a growing size overshoots: from 20 to 30 it runs to 30.9 and then settles on 30 within
    // 0.25 s. The callback belongs to the first tween, not to the settling.
    if (isStretch && c->orthographicSize() < targetSize) {
        eng::Ref<eng::Camera> ref = c;
        eng::Tween grow = camera_tweens::OrthoSize(c, targetSize + 0.9f, duration);
        // The settle back to the target starts only after a completed overshoot.
        camera_tweens::OnMoveEnd(grow, std::move(callBack), [ref, targetSize] {
            if (eng::Camera* cam = ref.get())
                camera_tweens::OrthoSize(cam, targetSize, 0.25f).SetEase(eng::Ease::Linear);
        });
        return;
    }
    eng::Tween zoom = camera_tweens::OrthoSize(c, targetSize, duration);
    camera_tweens::OnMoveEnd(zoom, std::move(callBack));
}

void CameraManager::MoveSizeBySpeed(float targetSize, float speed, CallBack callBack) {
    if (!IsUpdateCamera) return;
    eng::Tween zoom = camera_tweens::OrthoSize(camera.get(), targetSize, speed).SetSpeedBased();
    camera_tweens::OnMoveEnd(zoom, std::move(callBack));
}

void CameraManager::SetPosition(eng::Vector3 position) {
    if (eng::Transform* root = Root()) eng::DOMove(root, position, 0.5f);
}

eng::Vector3 CameraManager::GetPosition() const {
    const eng::Transform* root = Root();
    return root ? root->position() : eng::Vector3::zero;
}

// Moves the camera's own object and not the root, so the pan box does not limit it.
void CameraManager::MoveToTarget(eng::Vector3 point, float speed) {
    if (speed == 0.0f) speed = followSpeed;
    transform()->SetPosition(
        eng::Vector3::MoveTowards(transform()->position(), point, speed * eng::Time::deltaTime()));
}

void CameraManager::MoveToVipCemetery(eng::Vector3 point) {
    if (eng::Transform* root = Root()) eng::DOMove(root, point, followSpeed).SetSpeedBased();
}

void CameraManager::CameraMove2() {
    downPos = GetPosition();
}

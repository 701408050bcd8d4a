/*
 * Reads the touches or, when there are none, the mouse once per frame, and calls the listeners
 * directly from within Update. IsValidClick gates every touch frame, but for the mouse it gates
 * only the press; from then on m_bisMoving carries the drag, even across the interface. The
 * pointer's previous position is kept to tell a resting pointer from a moving one.
 */
#include "framework/camera/input_mgr.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/ui/event_system.h"

namespace {

eng::Vector3 ScreenPoint(eng::Vector2 p) {
    return {p.x, p.y, 0.0f};
}

float Distance(eng::Vector2 a, eng::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void InputMgr::Start() {
    const int width = eng::Device::ScreenWidth();
    // A width of 1500 gives 750 / 1500 = 0.5; a width of zero falls back to 1 instead of dividing
    // by zero.
    m_fScreenRatio = width > 0 ? 750.0f / static_cast<float>(width) : 1.0f;
}

void InputMgr::Update() {
    UserInput();
}

void InputMgr::UserInput() {
    if (eng::Input::touchCount() > 0)
        ReadTouches();
    else
        ReadPointer();
}

bool InputMgr::IsValidClick() const {
    const eng::EventSystem* events = eng::EventSystem::current();
    if (!events) return true;
    bool over;
    if (eng::Input::touchCount() > 0) {
        const eng::Touch first = eng::Input::GetTouch(0);
        // Where the finger is this frame counts, also in the frame it lifts (when the event system has
        // already let go of it).
        over = events->IsPointerOverGameObject(first.fingerId) || !events->RaycastAll(first.position).empty();
    } else {
        const eng::Vector3 p = eng::Input::mousePosition();
        over = events->IsPointerOverGameObject() || !events->RaycastAll(eng::Vector2(p.x, p.y)).empty();
    }
    return !over || m_bIsIgnoreUI;
}

void InputMgr::ReadTouches() {
    // A first finger over the interface silences the whole frame, pinch included.
    if (!IsValidClick()) return;

    const eng::Touch first = eng::Input::GetTouch(0);
    const eng::Vector3 p = ScreenPoint(first.position);
    switch (first.phase) {
        case eng::TouchPhase::Began:
            TouchDownEvent.Invoke(p);
            break;
        case eng::TouchPhase::Moved:
            TouchMoveEvent.Invoke(p);
            break;
        case eng::TouchPhase::Stationary:
            TouchStationaryEvent.Invoke(p);
            break;
        case eng::TouchPhase::Ended:
            TouchUPEvent.Invoke(p);
            break;
        case eng::TouchPhase::Canceled:
            break;
    }

    // The first finger's own event has already gone out, so during a pinch listeners hear both
    // kinds.
    if (eng::Input::touchCount() < 2) return;
    const eng::Touch second = eng::Input::GetTouch(1);
    const float d = Distance(first.position, second.position);
    // These tests are independent: if the second finger lands while the first moves, start and
    // move are both raised, in that order and with the same distance.
    if (second.phase == eng::TouchPhase::Began) DoubleTouchStartEvent.Invoke(d);
    if (first.phase == eng::TouchPhase::Moved || second.phase == eng::TouchPhase::Moved)
        DoubleTouchMoveEvent.Invoke(d);
    if (second.phase == eng::TouchPhase::Ended) DoubleTouchEndEvent.Invoke(d);
}

void InputMgr::ReadPointer() {
    const eng::Vector3 p = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(0)) {
        // A press over the interface leaves m_bisMoving false, which also silences its hold and
        // its release.
        if (IsValidClick()) {
            m_bisMoving = true;
            TouchDownEvent.Invoke(p);
        }
    } else if (eng::Input::GetMouseButton(0) && m_bisMoving) {
        // A step of (1, 1) pixels has length 1.41 and counts as stationary; exactly 2 pixels is
        // already a move.
        if ((p - m_vPrevPos).magnitude() < m_fThreshold)
            TouchStationaryEvent.Invoke(p);
        else
            TouchMoveEvent.Invoke(p);
    } else if (eng::Input::GetMouseButtonUp(0) && m_bisMoving) {
        m_bisMoving = false;
        TouchUPEvent.Invoke(p);
    }
    // Stored after the comparison and also with no button held, so the first held frame is
    // measured from the press.
    m_vPrevPos = p;

    // A wheel turned over a list scrolls the list, not the camera.
    const float scroll = eng::Input::GetAxis("Mouse ScrollWheel");
    const eng::EventSystem* events = eng::EventSystem::current();
    if (std::fabs(scroll) > m_fScrollWheelValid && !(events && events->wheelTaken()))
        MouseScrollWheelEvent.Invoke(scroll);
}

/*
 * Turns the pointer's state in a frame into at most one callback, from the mouse while no finger
 * is down and otherwise from the first touch. The mouse path carries moving and prevPos from call
 * to call, so a skipped frame would make the measured distance cover more than one frame. The
 * touch path uses neither and goes by the phase the engine reports.
 */
#include "head_factory_screens/user_input.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace {

// Without a current event system nothing counts as interface, and the pointer is reported.
bool OverInterface(int pointerId) {
    const eng::EventSystem* events = eng::EventSystem::current();
    return events && events->IsPointerOverGameObject(pointerId);
}

// An empty callback is skipped, which lets the three-callback constructor leave controlStationary
// unset.
void Report(const UserInput::Control& control, eng::Vector2 point) {
    if (control) control(point);
}

}  // namespace

UserInput::UserInput(Control start, Control move, Control end)
    : controlStart(std::move(start)), controlMove(std::move(move)), controlEnd(std::move(end)) {}

UserInput::UserInput(Control start, Control move, Control stationary, Control end)
    : controlStart(std::move(start)),
      controlMove(std::move(move)),
      controlStationary(std::move(stationary)),
      controlEnd(std::move(end)) {}

void UserInput::UserControl() {
    if (eng::Input::touchCount() == 0) {
        const eng::Vector3 mouse = eng::Input::mousePosition();
        const eng::Vector2 point(mouse.x, mouse.y);
        if (eng::Input::GetMouseButtonDown(0)) {
            // The mouse is tested only on the press: a drag begun on the scene is still reported
            // over a panel.
            if (!OverInterface(eng::PointerEventData::kMouseLeftId)) {
                moving = true;
                Report(controlStart, point);
            }
        } else if (eng::Input::GetMouseButton(0)) {
            // With threshold 1, a shift of 0.5 is stationary and a shift of exactly 1 is a move.
            if (moving)
                Report((mouse - prevPos).magnitude() < threshold ? controlStationary : controlMove, point);
        } else if (eng::Input::GetMouseButtonUp(0) && moving) {
            moving = false;
            Report(controlEnd, point);
        }
        // Stored without a button held too, so the first held frame measures from the press.
        prevPos = mouse;
        return;
    }
    const eng::Touch touch = eng::Input::GetTouch(0);
    if (OverInterface(touch.fingerId)) return;
    switch (touch.phase) {
        case eng::TouchPhase::Began:
            Report(controlStart, touch.position);
            break;
        case eng::TouchPhase::Moved:
            Report(controlMove, touch.position);
            break;
        case eng::TouchPhase::Stationary:
            Report(controlStationary, touch.position);
            break;
        case eng::TouchPhase::Ended:
            Report(controlEnd, touch.position);
            break;
        default:
            break;
    }
}

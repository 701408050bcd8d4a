/*
 * Turns a held press into repeated button clicks: a press arms the hold and resets its timing,
 * each physics step of the hold asks HoldRepeatStep how many clicks are due and fires them, and a
 * release, heard by the handler or by the per-frame poll, ends it.
 */
#include "screens/upgrade_auto.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "framework/hold_repeat.h"

void UpgradeAuto::Start() {
    mouseDown = false;
    button = GetComponent<eng::Button>();
}

void UpgradeAuto::OnPointerDown(eng::PointerEventData& eventData) {
    (void)eventData;
    downTimer = 0.0f;
    mouseDown = true;
    exitDate = 0.0f;
    // Every press starts at speed 1 again, so a rate reached in an earlier hold does not carry
    // over.
    offsetCDSpeed = 1.0f;
}

void UpgradeAuto::OnPointerUp(eng::PointerEventData& eventData) {
    (void)eventData;
    mouseDown = false;
}

void UpgradeAuto::Update() {
    // A release anywhere ends the hold, also one the button never hears of.
    bool released = eng::Input::GetMouseButtonUp(0);
    if (eng::Input::touchCount() > 0) {
        const eng::TouchPhase phase = eng::Input::GetTouch(0).phase;
        released = released || phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Canceled;
    }
    if (released) mouseDown = false;
}

void UpgradeAuto::FixedUpdate() {
    if (!mouseDown) return;
    const int clicks = HoldRepeatStep(eng::Time::deltaTime(), downTimer, downCd, exitCD, exitDate,
                                      offsetCDSpeed, offsetMaxSpeed);
    for (int i = 0; i < clicks; ++i) {
        eng::Button* pressed = button.get();
        if (!pressed) break;  // a click handler may take the button away
        pressed->onClick.Invoke();
    }
}

#include "screens/upgrade_auto.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/ui/selectable.h"

void UpgradeAuto::Start() {
    mouseDown = false;
    button = GetComponent<eng::Button>();
}

void UpgradeAuto::OnPointerDown(eng::PointerEventData& eventData) {
    (void)eventData;
    downTimer = 0.0f;
    mouseDown = true;
    exitDate = 0.0f;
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
    const float dt = eng::Time::deltaTime();
    downTimer += dt;
    if (!(downTimer > downCd)) return;
    if (exitDate <= 0.0f) {
        int clicks = 1;
        if (exitCD > 0.0f && exitCD < dt * offsetCDSpeed)
            clicks = eng::Mathf::RoundToInt(dt * offsetCDSpeed / exitCD);
        for (int i = 0; i < clicks; ++i) {
            eng::Button* pressed = button.get();
            if (!pressed) break;  // a click handler may take the button away
            pressed->onClick.Invoke();
        }
        exitDate = exitCD;
        offsetCDSpeed = std::min(offsetCDSpeed + 0.1f, offsetMaxSpeed);
    }
    exitDate -= dt * offsetCDSpeed;
}

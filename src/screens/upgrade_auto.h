#pragma once
// Hold to repeat on a button: after the pointer has rested on it for downCd seconds, the button's click
// fires again and again, a little sooner each time, counted in physics steps. The ordinary tap is the
// button's own click; this only adds the repeats.

#include "engine/core/ref.h"
#include "engine/ui/event_system.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
}

class UpgradeAuto : public BaseBehavior,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler,
                    public eng::IPointerExitHandler {
public:
    eng::Ref<eng::Button> button;
    float downTimer = 0.5f;
    float downCd = 0.5f;
    // Period between repeats at speed 1.
    float exitCD = 0.15f;
    // Time left to the next repeat, in speed-scaled seconds.
    float exitDate = 0.0f;
    float offsetCDSpeed = 1.0f;
    float offsetMaxSpeed = 2.0f;
    // The button is held; other code may clear it to stop the repeats.
    bool mouseDown = false;

    void Start() override;
    void OnEnable() override { mouseDown = false; }
    void Update() override;
    void FixedUpdate() override;

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    // The hold goes on when the finger slides off the button.
    void OnPointerExit(eng::PointerEventData& eventData) override { (void)eventData; }
};

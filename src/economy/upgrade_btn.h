#pragma once
// An upgrade button of the Head Factory's older rows that repeats its click while it is held: after 0.5 s
// the click comes every 0.1 s, a little sooner each time down to 0.05 s, counted in physics steps, and only
// while the hub reports a long press. The ordinary tap is the button's own click. Its own click also opens
// the upgrade-by-offer prompt beside it ("shengjiguanggao") when the hub allows the prompt.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/event_system.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
}

class UpgradeBtn : public BaseBehavior,
                   public eng::IPointerDownHandler,
                   public eng::IPointerUpHandler,
                   public eng::IPointerExitHandler {
public:
    static constexpr const char* kPromptName = "shengjiguanggao";

    eng::Ref<eng::Button> button;
    float downTimer = 0.0f;
    // Hold time before repeating starts.
    float downCd = 0.5f;
    // Repeat interval at speed 1.
    float exitCD = 0.1f;
    // Time left to the next repeat.
    float exitDate = 0.0f;
    float offsetCDSpeed = 1.0f;
    float offsetMaxSpeed = 2.0f;
    bool mouseDown = false;
    // The upgrade-by-offer prompt, when the button's parent has one.
    eng::Ref<eng::GameObject> guanggao;

    void Awake() override;
    void Start() override { mouseDown = false; }
    void Update() override;
    void FixedUpdate() override;

    // The press on the button: a new hold from speed 1.
    void UIan();
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    // The hold goes on when the pointer leaves the button.
    void OnPointerExit(eng::PointerEventData& eventData) override { (void)eventData; }

private:
    void OnClick();
};

#pragma once
// Press feedback of buttons: a quick shrink and back on click (BtnAni), a grow while pressed (BtnClickAni)
// and the tap sound on press (BtnClickSound).

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
}

class BtnAni : public BaseBehavior {
public:
    eng::Ref<eng::Button> BTN;
    // A press animation runs; clicks meanwhile are ignored.
    bool isOnBtn = false;
    float baseSize = 1.0f;

    void Start() override;
    void OnDestroy() override;
    void OnBtnClick();
};

class BtnClickAni : public BaseBehavior, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    float scaleValue = 1.1f;
    eng::Vector3 startScale;

    void Awake() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
};

class BtnClickSound : public BaseBehavior, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    // Recorded, not used.
    eng::Vector3 startScale;

    void Awake() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override { (void)eventData; }
};

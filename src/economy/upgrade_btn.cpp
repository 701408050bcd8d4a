/*
 * Turns a held press into repeated clicks of the same button. A pointer press starts the hold,
 * each physics step asks HoldRepeatStep how many clicks are due, and the frame update ends the
 * hold once the mouse button is up. The button's click listener also passes the click on to the
 * offer prompt found among the siblings in Awake.
 */
#include "economy/upgrade_btn.h"

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "framework/hold_repeat.h"
#include "head_factory_screens/guanggao_lv.h"

void UpgradeBtn::Awake() {
    button = GetComponent<eng::Button>();
    if (eng::Button* own = button.get()) {
        eng::Ref<UpgradeBtn> self(this);
        own->onClick.AddListener([self] {
            if (UpgradeBtn* btn = self.get()) btn->OnClick();
        });
    }
    eng::Transform* row = transform()->parent();
    if (!row) return;
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        eng::GameObject* child = row->GetChild(i)->gameObject();
        if (child->name() == kPromptName) {
            guanggao = child;
            break;
        }
    }
}

void UpgradeBtn::OnClick() {
    eng::GameObject* prompt = guanggao.get();
    shuju* hub = shuju::instance.get();
    if (!prompt || !hub || hub->lvup_ads != 1 || !hub->JudageTaskCanLook()) return;
    if (auto* offer = prompt->GetComponent<guanggaoLV>()) offer->AdClick();
}

void UpgradeBtn::UIan() {
    downTimer = 0.0f;
    mouseDown = true;
    exitDate = 0.0f;
    offsetCDSpeed = 1.0f;
}

void UpgradeBtn::OnPointerDown(eng::PointerEventData& eventData) {
    (void)eventData;
    UIan();
}

void UpgradeBtn::OnPointerUp(eng::PointerEventData& eventData) {
    (void)eventData;
    mouseDown = false;
}

void UpgradeBtn::Update() {
    // Polling the mouse ends the hold even when no pointer-up event reaches this component.
    if (eng::Input::GetMouseButtonUp(0) || !eng::Input::GetMouseButton(0)) mouseDown = false;
}

void UpgradeBtn::FixedUpdate() {
    if (!mouseDown) return;
    const int clicks = HoldRepeatStep(eng::Time::deltaTime(), downTimer, downCd, exitCD, exitDate,
                                      offsetCDSpeed, offsetMaxSpeed);
    for (int i = 0; i < clicks; ++i) {
        // Looked up again for every click, because the listeners run by the previous one may have
        // ended the long press or removed the button.
        shuju* hub = shuju::instance.get();
        eng::Button* pressed = button.get();
        if (!hub || !hub->liandian || !pressed) break;
        pressed->onClick.Invoke();
    }
}

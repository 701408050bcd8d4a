/*
 * Gives buttons press feedback by scaling their transform or playing a sound. BtnAni runs one
 * shrink-and-return sequence per click and holds isOnBtn until it ends, while BtnClickAni follows
 * the pointer, scaling on press and back on release. Both return to a resting scale read at
 * start-up, so the object must have its normal size by then.
 */
#include "screens/btn_ani.h"

#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"

void BtnAni::Start() {
    BTN = GetComponent<eng::Button>();
    eng::Ref<BtnAni> self = this;
    if (eng::Button* button = BTN.get())
        button->onClick.AddListener([self] {
            if (BtnAni* ani = self.get()) ani->OnBtnClick();
        });
    // Only x is kept, so the press treats the scale as uniform.
    baseSize = transform()->localScale().x;
}

void BtnAni::OnDestroy() {
    if (eng::Button* button = BTN.get()) button->onClick.RemoveAllListeners();
}

void BtnAni::OnBtnClick() {
    if (isOnBtn) return;
    isOnBtn = true;
    eng::Transform* t = transform();
    eng::Ref<BtnAni> self = this;
    eng::Sequence press = eng::DOTween::Sequence();
    // A resting scale of 1 dips to 0.9 and is back after 0.16 seconds.
    press.Append(eng::DOScale(t, baseSize - 0.1f, 0.08f).SetEase(eng::Ease::Linear));
    press.Append(eng::DOScale(t, baseSize, 0.08f).SetEase(eng::Ease::Linear));
    // On kill as well as on completion: a press cut short must not leave the button without feedback.
    press.SetLink(this).OnKill([self] {
        if (BtnAni* ani = self.get()) ani->isOnBtn = false;
    });
}

void BtnClickAni::Awake() {
    startScale = transform()->localScale();
}

void BtnClickAni::OnPointerDown(eng::PointerEventData& eventData) {
    (void)eventData;
    eng::DOScale(transform(), startScale * scaleValue, 0.1f);
}

void BtnClickAni::OnPointerUp(eng::PointerEventData& eventData) {
    (void)eventData;
    eng::DOScale(transform(), startScale, 0.1f);
}

void BtnClickSound::Awake() {
    startScale = transform()->localScale();
}

void BtnClickSound::OnPointerDown(eng::PointerEventData& eventData) {
    (void)eventData;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
}

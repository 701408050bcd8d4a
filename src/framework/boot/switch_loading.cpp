/*
 * Runs the travel overlay from creation to removal: it marks its object to outlive scene loads,
 * swaps its label text, and ends by hiding and destroying itself.
 */
#include "framework/boot/switch_loading.h"

#include "engine/core/core.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/text.h"

void SwitchLoading::Awake() {
    eng::KeepAcrossLoads(gameObject());
}

void SwitchLoading::SetText(const std::string& startText, const std::string& typedText) {
    // An overlay without a label ignores both texts.
    eng::Text* label = LoadingText.get();
    if (!label) return;
    label->SetText(startText);
    if (!typedText.empty())
        eng::DOText(label, typedText, 1.0f, true)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Restart);
}

void SwitchLoading::Show() {
    gameObject()->SetActive(true);
    transform()->SetLocalScale(eng::Vector3::one);
}

void SwitchLoading::IsOver() {
    gameObject()->SetActive(false);
    eng::Destroy(gameObject());
}

#pragma once
// The world-travel overlay, made from the template "UI/SwitchLoading". It survives the scene load until the
// next scene's controller closes it.

#include <string>

#include "engine/core/ref.h"
#include "framework/singletons.h"

namespace eng {
class Text;
}

class SwitchLoading : public SingletonAutoMono<SwitchLoading> {
public:
    static constexpr const char* kTemplate = "UI/SwitchLoading";

    eng::Ref<eng::Text> LoadingText;

    void Awake() override;

    // Shows `startText`; a non-empty `typedText` is then typed over it again and again, 1 s a pass.
    void SetText(const std::string& startText, const std::string& typedText);
    void Show();
    // Hides and removes the overlay.
    void IsOver();
};

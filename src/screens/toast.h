#pragma once
// A short message that fades in over the interface, holds for its time and fades out, with an optional
// resource icon beside it. One per scene, held by the scene controller (MainMgr::toast); everything shows
// toasts through ToastManager::Show. While one shows, further messages are dropped.

#include <string>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class CanvasGroup;
class Sprite;
class Text;
}  // namespace eng

class Icons;

class Toast : public BaseBehavior {
public:
    eng::Ref<eng::Text> toastText;
    eng::Ref<eng::CanvasGroup> cg;
    eng::Ref<Icons> tipIcons;
    float fadeDuration = 0.2f;
    // Set in the scene; the icons shown come from tipIcons.
    const eng::Sprite* diamond = nullptr;
    const eng::Sprite* money = nullptr;

    // Nothing while a toast shows (the toast object is active).
    void ShowToast(const std::string& text, float duration, ResourcesType type);
    // Sizes the text's rectangle to the message (its height kept) and shows the icon of the type.
    void SetText(eng::Text* text, const std::string& message, ResourcesType type);
    // The message's width in pixels: the advances of its characters at the text's font size and style.
    int CalculateLengthOfText(const std::string& message, const eng::Text* text) const;

private:
    eng::Routine Showing(std::string message, float duration);
    eng::Routine Fade(float from, float to);
};

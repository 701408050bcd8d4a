/*
 * Runs one message from request to disappearance: ShowToast activates the object, sizes the text
 * and starts Showing, which sets the string, fades in, holds, fades out and deactivates the object
 * again. The object's active flag doubles as the busy marker, so a run has to end by clearing it
 * before another message is accepted.
 */
#include "screens/toast.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/icons.h"

void Toast::ShowToast(const std::string& text, float duration, ResourcesType type) {
    if (gameObject()->activeSelf()) return;
    gameObject()->SetActive(true);
    SetText(toastText.get(), text, type);
    // A toast that cannot run (its canvas is hidden) must not stay up and swallow every later message.
    if (!StartCoroutine(Showing(text, duration))) gameObject()->SetActive(false);
}

void Toast::SetText(eng::Text* text, const std::string& message, ResourcesType type) {
    if (text) {
        if (eng::RectTransform* rect = text->rectTransform()) {
            const float height = rect->sizeDelta().y;
            rect->SetSizeDelta({static_cast<float>(CalculateLengthOfText(message, text)), height});
        }
    }
    if (Icons* icons = tipIcons.get()) icons->ShowIcon(type);
}

int Toast::CalculateLengthOfText(const std::string& message, const eng::Text* text) const {
    if (!text) return 0;
    const std::shared_ptr<eng::Font>& font = text->font() ? text->font() : eng::Font::Default();
    int width = 0;
    // Decoding to code points first gives a multi-byte character one advance instead of one per
    // byte.
    for (char32_t c : eng::DecodeUtf8(message))
        width += font->Advance(c, text->fontSize(), text->fontStyle());
    return width;
}

eng::Routine Toast::Fade(float from, float to) {
    float counter = 0.0f;
    // With fadeDuration 0.2 and frames of 0.05 seconds, a fade from 0 to 1 steps through alpha
    // 0.25, 0.5, 0.75 and 1; the clamp stops a long last frame from overshooting.
    while (counter < fadeDuration) {
        counter += eng::Time::deltaTime();
        if (eng::CanvasGroup* group = cg.get())
            group->SetAlpha(from + (to - from) * eng::Mathf::Clamp01(counter / fadeDuration));
        co_await eng::NextFrame();
    }
    // A fade of no time lands on its end value at once.
    if (eng::CanvasGroup* group = cg.get()) group->SetAlpha(to);
}

// The message is taken by value because the coroutine runs on after ShowToast has returned and its
// caller's string may be gone.
eng::Routine Toast::Showing(std::string message, float duration) {
    eng::Color color;
    if (eng::Text* text = toastText.get()) {
        color = text->color();
        text->SetText(std::move(message));
    }
    co_await Fade(0.0f, 1.0f);
    // The hold starts after the fade in, so a duration of 1.5 with fades of 0.2 keeps the toast up
    // for about 1.9 seconds.
    float counter = 0.0f;
    while (counter < duration) {
        counter += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    co_await Fade(1.0f, 0.0f);
    if (eng::Text* text = toastText.get()) text->SetColor(color);
    gameObject()->SetActive(false);
}

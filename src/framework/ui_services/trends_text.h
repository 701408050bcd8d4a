#pragma once
// A typewriter: reveals a text code point by code point at a set speed (or in step with a sound clip),
// with optional full-width indents, pause and resume, speed-up on tap and a completion event. White space
// never costs time.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "framework/base_behavior.h"

namespace eng {
class AudioSource;
class ScrollRect;
class Text;
}  // namespace eng

class TrendsText : public BaseBehavior {
public:
    using FinishCallBack = eng::UIEvent<>;

    static constexpr const char* kRevealRoutine = "TrendsTextReveal";
    static constexpr char32_t kIdeographicSpace = U'\u3000';

    // False while any typewriter reveals; true again when a reveal finishes (not when it is stopped).
    static inline bool TrendsTextFinish = true;

    unsigned int m_TextIndent = 0;
    std::string m_Text;
    bool m_Enable = false;
    bool clickAddSpeed = false;
    float addSpeed = 0.0f;
    eng::Ref<eng::Text> m_Conetnt;
    float m_ShowSpeed = 1.0f;
    const eng::AudioClip* m_AudioClip = nullptr;
    FinishCallBack m_FinishCallBack;
    bool CallBackEnable = true;
    eng::Ref<eng::ScrollRect> m_ScrollRect;
    std::vector<char32_t> m_Text_Char;
    bool suspend = false;
    eng::Ref<eng::AudioSource> m_AudioSource;

    void Play();
    void Play(std::string varCentent);
    void Play(std::string varCentent, const eng::AudioClip* audio);
    void Pause() { suspend = true; }
    void Recovery() { suspend = false; }
    // Ends the reveal where it is: the shown text stays, no completion.
    void Stop();
    // Ignored while a clip sets the pace.
    void SetPlaySpeed(float speed);
    void Accelerate(float times);

    // The first characters of the prepared text that `position` reaches; white space at the cursor is
    // taken at once, moving `position` on by one per character. Shared with the tests.
    static std::u32string Reveal(const std::vector<char32_t>& chars, float& position);
    // The text to reveal with its indents: `indent` U+3000 before the text and after every line break.
    static std::vector<char32_t> Prepare(const std::string& text, unsigned int indent);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Routine RevealRoutine();
    void Show(const std::u32string& text);
};

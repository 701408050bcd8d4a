/*
 * Types a text onto its label over time. Play prepares the characters and starts one coroutine,
 * which moves a fractional cursor at each fixed step unless suspended and shows what Reveal lets
 * through; the speed is in characters per second. A sound clip sets that speed from its own
 * length, and the coroutine then outlasts the text until the sound ends.
 */
#include "framework/ui_services/trends_text.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/ui/font.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

// A tab is not among these, so it costs as much time as a letter.
bool IsFreeSpace(char32_t c) {
    return c == U'\n' || c == U' ' || c == TrendsText::kIdeographicSpace;
}

}  // namespace

void TrendsText::Awake() {
    m_Conetnt = GetComponent<eng::Text>();
    m_ScrollRect = GetComponentInParent<eng::ScrollRect>(true);
}

void TrendsText::OnEnable() {
    if (m_Enable) Play();
}

void TrendsText::Update() {
    // The flag is shared by the typewriters, so a tap counts while one of them reveals. Gains add
    // up: from speed 10 with addSpeed 5, two taps give 30.
    if (clickAddSpeed && eng::Input::GetMouseButtonDown(0) && !TrendsTextFinish)
        m_ShowSpeed += 2.0f * addSpeed;
}

std::vector<char32_t> TrendsText::Prepare(const std::string& text, unsigned int indent) {
    const std::u32string chars = eng::DecodeUtf8(text);
    std::vector<char32_t> prepared;
    prepared.reserve(chars.size() + indent);
    // With an indent of 2, "a", a line break and "b" become 7 characters: 2 + 1 + 1 + 2 + 1.
    prepared.insert(prepared.end(), indent, kIdeographicSpace);
    for (char32_t c : chars) {
        prepared.push_back(c);
        if (c == U'\n') prepared.insert(prepared.end(), indent, kIdeographicSpace);
    }
    return prepared;
}

std::u32string TrendsText::Reveal(const std::vector<char32_t>& chars, float& position) {
    std::u32string shown;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Position 0 already shows the first character. For "a b" the space then moves position to
        // 1 and is shown too, while "b" waits for 2; the caller's cursor keeps that gain.
        if (static_cast<float>(i) > position) {
            if (!IsFreeSpace(chars[i])) break;
            position += 1.0f;
        }
        shown.push_back(chars[i]);
    }
    return shown;
}

void TrendsText::Play() {
    TrendsTextFinish = false;
    suspend = false;
    m_Text_Char = Prepare(m_Text, m_TextIndent);
    if (m_AudioClip) {
        m_AudioSource = GetComponent<eng::AudioSource>();
        if (!m_AudioSource) m_AudioSource = gameObject()->AddComponent<eng::AudioSource>();
        m_AudioSource->SetClip(m_AudioClip);
        // 40 prepared characters over a 4 s clip give speed 10; indents and line breaks are
        // counted.
        const float length = m_AudioClip->length();
        // A clip without length cannot pace anything: the speed stays as it was.
        if (length > 0.0f) m_ShowSpeed = static_cast<float>(m_Text_Char.size()) / length;
    }
    // Without this, a second Play would leave two routines writing to the same label.
    StopCoroutine(kRevealRoutine);
    StartCoroutine(kRevealRoutine, RevealRoutine());
}

void TrendsText::Play(std::string varCentent) {
    m_Text = std::move(varCentent);
    m_AudioClip = nullptr;
    Play();
}

void TrendsText::Play(std::string varCentent, const eng::AudioClip* audio) {
    m_Text = std::move(varCentent);
    m_AudioClip = audio;
    Play();
}

void TrendsText::Stop() {
    StopCoroutine(kRevealRoutine);
}

void TrendsText::SetPlaySpeed(float speed) {
    if (!m_AudioClip) m_ShowSpeed = speed;
}

void TrendsText::Accelerate(float times) {
    m_ShowSpeed *= times;
    if (m_AudioSource) m_AudioSource->SetPitch(m_AudioSource->pitch() * times);
}

void TrendsText::Show(const std::u32string& text) {
    if (m_Conetnt) m_Conetnt->SetText(eng::EncodeUtf8(text));
}

eng::Routine TrendsText::RevealRoutine() {
    float position = 0.0f;
    Show({});
    co_await eng::NextFrame();
    if (m_AudioSource) m_AudioSource->Play();
    const float count = static_cast<float>(m_Text_Char.size());
    while (position <= count) {
        if (!suspend) {
            const float step = eng::Time::fixedDeltaTime() * m_ShowSpeed;
            // A speed that is not a finite number would never end the reveal.
            position += std::isfinite(step) ? step : count + 1.0f;
            Show(Reveal(m_Text_Char, position));
        }
        // Outside the test, so that a suspended reveal still yields; otherwise the loop would spin
        // without end.
        co_await eng::WaitFixedStep();
    }
    while (m_AudioSource && m_AudioSource->isPlaying()) co_await eng::WaitFixedStep();
    if (m_AudioSource) eng::Destroy(m_AudioSource.get());
    co_await eng::NextFrame();
    m_AudioSource.reset();
    m_AudioClip = nullptr;
    if (CallBackEnable) m_FinishCallBack.Invoke();
    TrendsTextFinish = true;
}

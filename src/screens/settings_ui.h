#pragma once
// The settings pop-up: sound effects, vibration and music switches, stored as the preference ints "Audio",
// "Haptics" and "Bgm" (1 on, 0 off, default 1) and applied at once, and the two pages of the publisher's
// site (privacy policy, terms of use) opened in the system browser. A switch is a track with a sliding knob:
// a tap on the track toggles it; the knob can be dragged and let go on either side (on from x 27).

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class EventTrigger;
class PointerEventData;
class Sprite;
}  // namespace eng

class SettingsUI : public BaseBehavior {
public:
    static constexpr float kKnobOff = 4.0f;
    static constexpr float kKnobOn = 50.0f;
    static constexpr float kMoveSeconds = 0.2f;
    static inline const std::string kPrivacyPath = "/index/tavrel/index";
    static inline const std::string kTermsPath = "/index/tavrel/user";

    eng::Ref<eng::GameObject> panel;
    // The tracks (an image and an event trigger each) and their knobs.
    eng::Ref<eng::GameObject> AudioSwith;
    eng::Ref<eng::GameObject> HapticSwitch;
    eng::Ref<eng::GameObject> BgmSwitch;
    eng::Ref<eng::Button> audioSwitch;
    eng::Ref<eng::Button> hapticsSwitch;
    eng::Ref<eng::Button> bgmSwitch;
    const eng::Sprite* siwtchON = nullptr;
    const eng::Sprite* siwtchOFF = nullptr;
    bool audioOn = true;
    bool hapticsOn = true;
    bool bgmOn = true;
    // The knob was dragged since the last press.
    bool audioisdrap = false;
    bool hapticdrap = false;
    bool bgmisdrap = false;
    // The pointer at the last press or drag step, in screen pixels.
    eng::Vector3 oldpos;
    eng::Ref<eng::Button> privacyPolicy;
    eng::Ref<eng::Button> userTerms;

    void Start() override;

    void ReloadLanguage();
    void Show();
    void Hide();
    void InitSettingUI();

    void SwitchAudio();
    void SwitchHaptics();
    void SwitchBgm();
    void SwitchAudio(bool on);
    void SwitchHaptics(bool on);
    void SwitchBgm(bool on);

    void AudioButtonDown(eng::Vector3 pointer);
    void AudioButtonDrap(eng::Vector3 pointer);
    void AudioButtonUp();
    void HapticButtonDown(eng::Vector3 pointer);
    void HapticButtonDrap(eng::Vector3 pointer);
    void HapticButtonUp();
    void BgmButtonDown(eng::Vector3 pointer);
    void BgmButtonDrap(eng::Vector3 pointer);
    void BgmButtonUp();

    void PrivacyPolicyClick();
    void UserTermsClick();

private:
    enum class Kind { Audio, Haptics, Bgm };
    struct Parts {
        eng::GameObject* track;
        eng::Button* knob;
        bool* on;
        bool* dragged;
    };
    Parts PartsOf(Kind kind);
    void Toggle(Kind kind);
    void Set(Kind kind, bool on);
    void Apply(Kind kind, bool on);
    void ShowTrack(Kind kind);
    void Press(Kind kind, eng::Vector3 pointer);
    void DragStep(Kind kind, eng::Vector3 pointer);
    void Release(Kind kind);
    void Click(Kind kind);
    void AddEventTriggerFun(eng::EventTrigger* trigger, Kind kind);
    // The knob slides from `from` to its side in 0.2 s.
    void Move(Kind kind, eng::Vector3 from, bool on);
    eng::Routine MoveRoutine(eng::Ref<eng::Button> knob, eng::Vector3 from, eng::Vector3 to);

    eng::Coroutine m_moves[3];
};

/*
 * Drives three on/off switches that share one set of helpers, told apart by a Kind. PartsOf maps a
 * Kind to its track, knob and flags, and both taps and drags end in the same pair of calls: Move
 * slides the knob, and Apply stores the preference and passes the state on to the game. Start must
 * load the stored flags before anything shows them. Press, DragStep, Release and Click share the
 * per-switch drag flag, which separates a tap from a drag, while oldpos is shared by all three
 * switches.
 */
#include "screens/settings_ui.h"

#include <algorithm>
#include <cmath>

#include "economy/main_mgr.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"
#include "framework/game_constants.h"
#include "framework/ui_services/panel_status.h"
#include "publisher/plugin/publisher_settings.h"

namespace {

eng::RectTransform* RectOf(eng::Button* knob) {
    return knob ? eng::AsRect(knob->transform()) : nullptr;
}

// The array order must follow the Kind enum, since Apply casts the Kind to this index; reordering
// either one alone would store a switch under another's key. The index is not range checked.
const std::string& KeyOf(int kind) {
    static const std::string* keys[] = {&G::AUDIO, &G::HAPTICS, &G::BGM};
    return *keys[kind];
}

}  // namespace

// The two bool pointers lead to this object's own fields, so writing through them changes the real
// state. Track and knob are null when their references are empty, and callers check them before
// use.
SettingsUI::Parts SettingsUI::PartsOf(Kind kind) {
    switch (kind) {
        case Kind::Audio:
            return {AudioSwith.get(), audioSwitch.get(), &audioOn, &audioisdrap};
        case Kind::Haptics:
            return {HapticSwitch.get(), hapticsSwitch.get(), &hapticsOn, &hapticdrap};
        case Kind::Bgm:
        default:
            return {BgmSwitch.get(), bgmSwitch.get(), &bgmOn, &bgmisdrap};
    }
}

void SettingsUI::Start() {
    if (eng::Button* knob = audioSwitch.get()) knob->onClick.AddListener([this] { SwitchAudio(); });
    for (Kind kind : {Kind::Audio, Kind::Haptics, Kind::Bgm})
        if (eng::GameObject* track = PartsOf(kind).track)
            AddEventTriggerFun(track->GetOrAddComponent<eng::EventTrigger>(), kind);
    // The flags are still at their defaults until this runs, so the haptics state is handed to the
    // manager only afterwards.
    ReloadLanguage();
    if (MainMgr* main = MainMgr::Instance()) main->m_bIsHapticsOn = hapticsOn;
}

void SettingsUI::AddEventTriggerFun(eng::EventTrigger* trigger, Kind kind) {
    if (!trigger) return;
    auto pointer = [](const eng::PointerEventData& data) {
        return eng::Vector3(data.position.x, data.position.y, 0.0f);
    };
    // Each handler captures its own kind by value, so one set of four listeners serves whichever
    // track it is attached to.
    trigger->AddListener(eng::EventTriggerType::PointerClick,
                         [this, kind](eng::PointerEventData&) { Click(kind); });
    trigger->AddListener(eng::EventTriggerType::PointerDown,
                         [this, kind, pointer](eng::PointerEventData& data) { Press(kind, pointer(data)); });
    trigger->AddListener(eng::EventTriggerType::Drag, [this, kind, pointer](eng::PointerEventData& data) {
        DragStep(kind, pointer(data));
    });
    trigger->AddListener(eng::EventTriggerType::PointerUp,
                         [this, kind](eng::PointerEventData&) { Release(kind); });
}

void SettingsUI::ReloadLanguage() {
    // A preference that was never stored reads as 1 and so as on; any stored value other than 1
    // reads as off.
    audioOn = eng::PlayerPrefs::GetInt(G::AUDIO, 1) == 1;
    hapticsOn = eng::PlayerPrefs::GetInt(G::HAPTICS, 1) == 1;
    bgmOn = eng::PlayerPrefs::GetInt(G::BGM, 1) == 1;
}

// ---- the pop-up ----

void SettingsUI::Show() {
    MainMgr* main = MainMgr::Instance();
    // While a guide runs the pop-up does not open, and neither the pop-up flag nor the camera is
    // touched. Without a manager it still opens.
    if (main && main->IsHasGuide()) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (eng::GameObject* go = panel.get()) go->SetActive(true);
    transform()->SetAsLastSibling();
    PanelStatus::SetIsPopUpShow(true);
    InitSettingUI();
    if (main) main->CameraCtrl(false);
}

// Undoes what Show took: the pop-up flag is cleared and the camera is released again, so the two
// have to be called in pairs.
void SettingsUI::Hide() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    if (eng::GameObject* go = panel.get()) go->SetActive(false);
    PanelStatus::SetIsPopUpShow(false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
}

void SettingsUI::InitSettingUI() {
    for (Kind kind : {Kind::Audio, Kind::Haptics, Kind::Bgm}) ShowTrack(kind);
    // Each knob slides in from the far end.
    for (Kind kind : {Kind::Bgm, Kind::Audio, Kind::Haptics}) {
        // The flag itself stays as it is here. A switch that is on slides from 4 to 50, one that
        // is off from 50 to 4.
        const bool on = *PartsOf(kind).on;
        Move(kind, {on ? kKnobOff : kKnobOn, 0.0f, 0.0f}, on);
    }
}

// ---- switching ----

void SettingsUI::SwitchAudio() {
    Toggle(Kind::Audio);
}
void SettingsUI::SwitchHaptics() {
    Toggle(Kind::Haptics);
}
void SettingsUI::SwitchBgm() {
    Toggle(Kind::Bgm);
}
void SettingsUI::SwitchAudio(bool on) {
    Set(Kind::Audio, on);
}
void SettingsUI::SwitchHaptics(bool on) {
    Set(Kind::Haptics, on);
}
void SettingsUI::SwitchBgm(bool on) {
    Set(Kind::Bgm, on);
}

void SettingsUI::ShowTrack(Kind kind) {
    const Parts parts = PartsOf(kind);
    if (!parts.track) return;
    if (auto* image = parts.track->GetComponent<eng::Image>())
        image->SetSprite(*parts.on ? siwtchON : siwtchOFF);
}

// Stores the state and passes it on. The caller must have written the flag already, because
// ShowTrack picks the sprite from the flag and not from `on`.
void SettingsUI::Apply(Kind kind, bool on) {
    eng::PlayerPrefs::SetInt(KeyOf(static_cast<int>(kind)), on ? 1 : 0);
    ShowTrack(kind);
    switch (kind) {
        case Kind::Audio:
            if (AudioMgr* audio = AudioMgr::Instance()) audio->StopVoice3D(on);
            break;
        case Kind::Haptics:
            if (MainMgr* main = MainMgr::Instance()) main->m_bIsHapticsOn = on;
            break;
        case Kind::Bgm:
            if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBgm();
            break;
    }
}

void SettingsUI::Toggle(Kind kind) {
    // The flag flips first, so the slide and Apply both work with the new state. The slide starts
    // at the end the knob is leaving, wherever it stands at the moment.
    const Parts parts = PartsOf(kind);
    *parts.on = !*parts.on;
    const bool on = *parts.on;
    Move(kind, {on ? kKnobOff : kKnobOn, 0.0f, 0.0f}, on);
    Apply(kind, on);
}

void SettingsUI::Set(Kind kind, bool on) {
    const Parts parts = PartsOf(kind);
    *parts.on = on;
    // Unlike Toggle, the slide starts where the knob stands now, so a knob let go at x 35 travels
    // only from 35 to 50. Setting the state it already has is allowed and applies it again.
    eng::RectTransform* knob = RectOf(parts.knob);
    const eng::Vector2 at = knob ? knob->anchoredPosition() : eng::Vector2();
    Move(kind, {at.x, at.y, 0.0f}, on);
    Apply(kind, on);
}

// ---- press, drag, release ----

void SettingsUI::Press(Kind kind, eng::Vector3 pointer) {
    *PartsOf(kind).dragged = false;
    // Reference point for the first drag step; without it that step would measure from the
    // previous gesture and make the knob jump.
    oldpos = pointer;
}

void SettingsUI::DragStep(Kind kind, eng::Vector3 pointer) {
    const Parts parts = PartsOf(kind);
    *parts.dragged = true;
    eng::RectTransform* knob = RectOf(parts.knob);
    if (!knob) return;
    const eng::Vector2 at = knob->anchoredPosition();
    // The screen pixels added as they are.
    const float x = std::clamp(at.x + (pointer.x - oldpos.x), kKnobOff, kKnobOn);
    // Updated on every step, so the next one adds only the new movement. This holds at the ends
    // too: a knob clamped at 50 moves back as soon as the pointer turns round.
    oldpos = pointer;
    knob->SetAnchoredPosition({x, at.y});
}

void SettingsUI::Release(Kind kind) {
    const Parts parts = PartsOf(kind);
    // A press without a drag is left to Click. The flag is not cleared here, so a click that
    // follows the release still sees the drag and does not toggle the switch back.
    if (!*parts.dragged) return;
    const eng::RectTransform* knob = RectOf(parts.knob);
    const float x = knob ? knob->anchoredPosition().x : kKnobOff;
    // The nearer end wins, and a tie counts as on: at x 27 both distances are 23, so the switch
    // goes on, while at x 20 they are 16 and 30 and it goes off.
    Set(kind, !(std::fabs(x - kKnobOff) < std::fabs(x - kKnobOn)));
}

void SettingsUI::Click(Kind kind) {
    // The release of a drag is no tap.
    if (!*PartsOf(kind).dragged) Toggle(kind);
}

void SettingsUI::AudioButtonDown(eng::Vector3 pointer) {
    Press(Kind::Audio, pointer);
}
void SettingsUI::AudioButtonDrap(eng::Vector3 pointer) {
    DragStep(Kind::Audio, pointer);
}
void SettingsUI::AudioButtonUp() {
    Release(Kind::Audio);
}
void SettingsUI::HapticButtonDown(eng::Vector3 pointer) {
    Press(Kind::Haptics, pointer);
}
void SettingsUI::HapticButtonDrap(eng::Vector3 pointer) {
    DragStep(Kind::Haptics, pointer);
}
void SettingsUI::HapticButtonUp() {
    Release(Kind::Haptics);
}
void SettingsUI::BgmButtonDown(eng::Vector3 pointer) {
    Press(Kind::Bgm, pointer);
}
void SettingsUI::BgmButtonDrap(eng::Vector3 pointer) {
    DragStep(Kind::Bgm, pointer);
}
void SettingsUI::BgmButtonUp() {
    Release(Kind::Bgm);
}

// ---- the knob's slide ----

void SettingsUI::Move(Kind kind, eng::Vector3 from, bool on) {
    const Parts parts = PartsOf(kind);
    if (!parts.knob) return;
    // Held by reference, so the coroutine started below lands in this switch's slot and the next
    // call can stop it.
    eng::Coroutine& running = m_moves[static_cast<int>(kind)];
    // A new slide takes over from the one under way.
    if (running) StopCoroutine(running);
    const eng::Vector3 to(on ? kKnobOn : kKnobOff, 0.0f, 0.0f);
    // The slide needs this object to be active; otherwise the knob is put at its final place at
    // once.
    if (!isActiveAndEnabled() || !gameObject()->activeInHierarchy()) {
        if (eng::RectTransform* knob = RectOf(parts.knob)) knob->SetAnchoredPosition({to.x, to.y});
        return;
    }
    running = StartCoroutine(MoveRoutine(parts.knob, from, to));
}

eng::Routine SettingsUI::MoveRoutine(eng::Ref<eng::Button> knob, eng::Vector3 from, eng::Vector3 to) {
    // The knob takes no clicks while it slides. If another slide replaces this one midway, that
    // one makes it interactable again at its end.
    if (eng::Button* button = knob.get()) button->SetInteractable(false);
    float remaining = kMoveSeconds;
    while (true) {
        eng::Button* button = knob.get();
        // The knob may be destroyed between two frames, so the reference is read anew each time
        // round.
        if (!button) co_return;
        if (remaining <= 0.0f) {
            button->SetInteractable(true);
            co_return;
        }
        remaining -= eng::Time::deltaTime();
        // The factor 5 is one over the 0.2 seconds of kMoveSeconds and must change with it. With
        // 0.15 seconds left t is 0.25; once the time is used up t is clamped to 1, so the knob
        // lands exactly on its end.
        const float t = std::clamp(1.0f - remaining * 5.0f, 0.0f, 1.0f);
        const eng::Vector3 at = from + (to - from) * t;
        eng::AsRect(button->transform())->SetAnchoredPosition({at.x, at.y});
        co_await eng::NextFrame();
    }
}

// ---- the publisher's pages ----

void SettingsUI::PrivacyPolicyClick() {
    eng::Device::OpenUrl(PublisherSettings::SiteAddress() + kPrivacyPath);
}

void SettingsUI::UserTermsClick() {
    eng::Device::OpenUrl(PublisherSettings::SiteAddress() + kTermsPath);
}

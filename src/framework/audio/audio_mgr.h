#pragma once
// The game's sounds: the world's music by tag, the named interface and reward effects, and the positional
// sources of machines and vehicles, which register themselves as they wake. The preference ints "Audio"
// (effects) and "Bgm" (music) silence them when 0. The manager is placed by the first scene that has one
// and kept across scene loads; callers skip their sound when there is none.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

class AudioSource_Get;

class AudioMgr : public SingletonMono<AudioMgr> {
public:
    // The clip names the manager takes from the clip catalogue when the scene gave it none.
    static constexpr const char* kBgmClips[] = {"bgm_head_factory", "bgm_new_factory"};

    eng::Ref<eng::AudioSource> srcBgm;
    eng::Ref<eng::AudioSource> srcSfx;
    // Music tag n plays element n - 1.
    std::vector<const eng::AudioClip*> lstBgm;
    int m_iCurBgmTag = -1;

    const eng::AudioClip* tap = nullptr;
    const eng::AudioClip* pick = nullptr;
    const eng::AudioClip* ticking = nullptr;
    const eng::AudioClip* tip = nullptr;
    const eng::AudioClip* star = nullptr;
    const eng::AudioClip* unlock = nullptr;
    const eng::AudioClip* bo = nullptr;
    const eng::AudioClip* car = nullptr;
    const eng::AudioClip* money = nullptr;
    const eng::AudioClip* coin = nullptr;
    const eng::AudioClip* diamond = nullptr;
    const eng::AudioClip* show_icon = nullptr;
    const eng::AudioClip* show_ui = nullptr;
    const eng::AudioClip* close_ui = nullptr;
    const eng::AudioClip* select_ui = nullptr;
    const eng::AudioClip* Dcost = nullptr;

    // Registered positional sources and their audio sources, in order of registration (kept in step).
    std::vector<eng::Ref<AudioSource_Get>> AudioSources_GetType;
    std::vector<eng::Ref<eng::AudioSource>> AudioSources_GetAs;
    eng::Ref<eng::AudioSource> NowSceneAS;

    // ---- music ----
    void PlayBgm();
    // The same tag again leaves a running track alone; a tag outside the track list is refused (logged).
    void PlayBgm(int tag);
    void PauseBgm();
    void BgmGradualchange() { PauseBgm(); }
    bool BgmNotPlaying() const;

    // ---- effects ----
    void PlaySfx(const eng::AudioClip* clip, float delay, float volume);
    void Tap() { PlaySfx(tap, 0.0f, 1.0f); }
    void Pick() { PlaySfx(pick, 0.0f, 1.0f); }
    void Tick() { PlaySfx(ticking, 0.0f, 1.0f); }
    void Tip() { PlaySfx(tip, 0.0f, 1.0f); }
    void Star() { PlaySfx(star, 0.0f, 1.0f); }
    void Unlock() { PlaySfx(unlock, 0.0f, 1.0f); }
    void Bo() { PlaySfx(bo, 0.0f, 1.0f); }
    void Car() { PlaySfx(car, 0.0f, 1.0f); }
    void Money() { PlaySfx(money, 0.0f, 1.0f); }
    void Coin() { PlaySfx(coin, 0.0f, 1.0f); }
    void Diamond() { PlaySfx(diamond, 0.0f, 1.0f); }
    void Show_Icon() { PlaySfx(show_icon, 0.0f, 1.0f); }
    void Show_UI() { PlaySfx(show_ui, 0.0f, 1.0f); }
    void Close_UI() { PlaySfx(close_ui, 0.0f, 1.0f); }
    void Select_UI() { PlaySfx(select_ui, 0.0f, 1.0f); }
    void DCost_UI() { PlaySfx(Dcost, 0.0f, 1.0f); }
    void CloseSfxVolume();
    void ReventSfxVolume();

    // ---- positional sounds ----
    // The given source when it is registered, else the first registered source of the type.
    void PlaySfx_3D(AudioSourceType type, bool Open, eng::AudioSource* source = nullptr,
                    const eng::AudioClip* clip = nullptr, float delay = 0.0f, float volume = 1.0f);
    // Off: every registered source silent. On: plane, cow and alternator sources back at full volume.
    void StopVoice3D(bool Open);
    void ClearMsg();
    void Register(AudioSource_Get* source);

    void Awake() override;
    void Start() override;

private:
    void TakeSources();
    void FillMissingClips();
    // Drops registrations whose objects are gone, keeping the two lists in step.
    void Prune();
};

// A positional sound source of the scene, registered with the manager when it wakes.
class AudioSource_Get : public BaseBehavior {
public:
    AudioSourceType audioSourceType = AudioSourceType::None;
    eng::Ref<eng::AudioSource> itemAS;

    void Awake() override;
};

// Keeps the listener's object at the camera, after everything else has moved in the frame.
class AudioListenerObj : public BaseBehavior {
public:
    eng::Ref<eng::Transform> camera;

    void LateUpdate() override;
};

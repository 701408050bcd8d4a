/*
 * Plays music and plain effects through two audio sources on the manager's own object, and
 * positional sounds through sources that scene objects register. AudioSource_Get hands itself in
 * on waking, and its entry sits in two parallel lists where one index means the same source.
 * Methods that search or walk those lists prune dead entries first, which is what lets them
 * dereference what is left. Effects and positional sounds obey one preference, music another.
 */
#include "framework/audio/audio_mgr.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_constants.h"

namespace {

bool SoundsOn() {
    // An unset preference counts as on.
    return eng::PlayerPrefs::GetInt(G::AUDIO, 1) != 0;
}

}  // namespace

void AudioMgr::Awake() {
    eng::KeepAcrossLoads(gameObject());
    FillMissingClips();
    TakeSources();
}

void AudioMgr::Start() {
    // A second try, for sources that were not there yet in Awake; fields already filled are kept.
    TakeSources();
}

void AudioMgr::TakeSources() {
    // Component order decides the roles: the first source is for music, the second for effects.
    // With a single source srcSfx stays null and PlaySfx does nothing.
    std::vector<eng::AudioSource*> sources = GetComponents<eng::AudioSource>();
    if (!srcBgm && sources.size() > 0) srcBgm = sources[0];
    if (!srcSfx && sources.size() > 1) srcSfx = sources[1];
}

void AudioMgr::FillMissingClips() {
    const eng::AudioClipCatalogue& clips = eng::AudioClipCatalogue::Default();
    auto fill = [&clips](const eng::AudioClip*& field, const char* name) {
        if (!field) field = clips.Get(name);
    };
    fill(tap, "tap");
    fill(pick, "pick");
    fill(ticking, "ticking");
    fill(tip, "tip");
    fill(star, "star");
    fill(unlock, "unlock");
    fill(bo, "bo");
    fill(car, "car");
    fill(money, "money");
    fill(coin, "coin");
    fill(diamond, "diamond");
    fill(show_icon, "show_icon");
    fill(show_ui, "show_ui");
    fill(close_ui, "close_ui");
    fill(select_ui, "select_ui");
    fill(Dcost, "Dcost");
    // A list that already has tracks is left whole; otherwise tag 1 gets the first name of
    // kBgmClips and tag 2 the second.
    if (lstBgm.empty())
        for (const char* name : kBgmClips) lstBgm.push_back(clips.Get(name));
}

void AudioMgr::PlayBgm() {
    if (m_iCurBgmTag == -1) return;
    const int index = m_iCurBgmTag - 1;
    if (index < 0 || index >= static_cast<int>(lstBgm.size())) {
        eng::Log::Format(eng::LogLevel::Error, "AudioMgr: no music for tag {}", m_iCurBgmTag);
        return;
    }
    if (!srcBgm) TakeSources();
    if (!srcBgm) {
        eng::Log::Error("AudioMgr: no music source");
        return;
    }
    srcBgm->SetClip(lstBgm[static_cast<std::size_t>(index)]);
    const int setting = eng::PlayerPrefs::GetInt(G::BGM, 1);
    if (setting == 0) {
        srcBgm->Pause();
        return;
    }
    // The preference doubles as the volume: 1 gives 1.0.
    srcBgm->SetVolume(static_cast<float>(setting));
    srcBgm->SetLoop(true);
    srcBgm->Play();
}

void AudioMgr::PlayBgm(int tag) {
    if (tag == m_iCurBgmTag) return;
    // The tag is checked before it is stored, so a refused one leaves the current music and
    // m_iCurBgmTag as they were.
    if (tag < 1 || tag > static_cast<int>(lstBgm.size())) {
        eng::Log::Format(eng::LogLevel::Error, "AudioMgr: music tag {} is not in the track list", tag);
        return;
    }
    m_iCurBgmTag = tag;
    PlayBgm();
}

void AudioMgr::PauseBgm() {
    if (srcBgm) srcBgm->Pause();
}

bool AudioMgr::BgmNotPlaying() const {
    return srcBgm && srcBgm->isPlaying();
}

void AudioMgr::PlaySfx(const eng::AudioClip* clip, float delay, float volume) {
    if (!SoundsOn()) return;
    if (!srcSfx) TakeSources();
    if (!srcSfx) return;
    // The level is put on the source and the one-shot below is scaled by 1, so this also lifts a
    // mute set by CloseSfxVolume.
    srcSfx->SetVolume(volume);
    if (delay > 0.0f) {
        // One waiting sound at a time: a new delayed sound replaces the one not yet started.
        srcSfx->SetClip(clip);
        srcSfx->PlayDelayed(delay);
    } else if (clip) {
        // On top of whatever the source plays already; the source's own clip is left as it is, since
        // changing it would cut the sounds still playing.
        srcSfx->PlayOneShot(clip, 1.0f);
    }
}

void AudioMgr::CloseSfxVolume() {
    if (srcSfx) srcSfx->SetVolume(0.0f);
}

void AudioMgr::ReventSfxVolume() {
    if (srcSfx) srcSfx->SetVolume(1.0f);
}

// Slides live entries down over dead ones, in order and in both lists alike. With entries A, gone,
// C the third moves to index 1 and both lists are cut to 2.
void AudioMgr::Prune() {
    std::size_t kept = 0;
    const std::size_t count = std::min(AudioSources_GetType.size(), AudioSources_GetAs.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!AudioSources_GetType[i]) continue;
        AudioSources_GetType[kept] = AudioSources_GetType[i];
        AudioSources_GetAs[kept] = AudioSources_GetAs[i];
        ++kept;
    }
    AudioSources_GetType.resize(kept);
    AudioSources_GetAs.resize(kept);
}

void AudioMgr::Register(AudioSource_Get* source) {
    if (!source) return;
    Prune();
    AudioSources_GetType.emplace_back(source);
    AudioSources_GetAs.push_back(source->itemAS);
}

void AudioMgr::PlaySfx_3D(AudioSourceType type, bool Open, eng::AudioSource* source,
                          const eng::AudioClip* clip, float delay, float volume) {
    if (!SoundsOn()) return;
    Prune();
    NowSceneAS.reset();
    if (source) {
        // A given source that is not registered leaves NowSceneAS empty and nothing plays; there
        // is no fallback to the type.
        const eng::Ref<eng::AudioSource> given(source);
        for (const eng::Ref<eng::AudioSource>& registered : AudioSources_GetAs)
            if (registered && registered == given) NowSceneAS = registered;
    } else {
        for (std::size_t i = 0; i < AudioSources_GetType.size(); ++i) {
            if (AudioSources_GetType[i]->audioSourceType == type) {
                NowSceneAS = AudioSources_GetAs[i];
                break;
            }
        }
    }
    eng::AudioSource* chosen = NowSceneAS.get();
    if (!chosen) return;
    chosen->SetVolume(volume);
    if (clip) chosen->SetClip(clip);
    // A positive delay wins over Open: the sound is scheduled even when Open is false.
    if (delay > 0.0f) {
        chosen->PlayDelayed(delay);
    } else if (Open) {
        if (!chosen->isPlaying()) chosen->Play();
    } else {
        chosen->Stop();
    }
}

void AudioMgr::StopVoice3D(bool Open) {
    Prune();
    for (std::size_t i = 0; i < AudioSources_GetAs.size(); ++i) {
        eng::AudioSource* source = AudioSources_GetAs[i].get();
        if (!source) continue;
        // Silencing changes the volume and does not stop playback, so a running sound goes on
        // unheard.
        if (!Open) {
            source->SetVolume(0.0f);
            continue;
        }
        const AudioSourceType type = AudioSources_GetType[i]->audioSourceType;
        if (type == AudioSourceType::PlaneMove || type == AudioSourceType::Cow ||
            type == AudioSourceType::Alternator)
            source->SetVolume(1.0f);
    }
}

void AudioMgr::ClearMsg() {
    AudioSources_GetType.clear();
    AudioSources_GetAs.clear();
    NowSceneAS.reset();
}

void AudioSource_Get::Awake() {
    // Register copies itemAS, so it must be set first. Without a manager at this moment the source
    // stays unregistered, as nothing here tries again.
    itemAS = GetComponent<eng::AudioSource>();
    if (AudioMgr* mgr = AudioMgr::Instance()) mgr->Register(this);
}

void AudioListenerObj::LateUpdate() {
    if (camera) transform()->SetLocalPosition(camera->position());
}

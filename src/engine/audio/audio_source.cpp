/*
 * Tracks what each audio source is playing by counting time, and passes changes on to a sink when
 * one is installed. Enabled sources register with a service held by the current engine, whose
 * update system calls Advance on each of them with the unscaled frame time. Main clip, delayed
 * start and one-shots have separate state in the source but share one pause flag. The sink is told
 * of changes but never asked, so the playing state is the same without one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_sink.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace eng {

// The engine's enabled sources, advanced once per frame in creation order.
struct AudioService {
    // Ordered by sequence_. Slots of sources removed during a step are null until the step ends.
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> added;  // enabled while the list was being stepped
    std::uint64_t nextSequence = 1;
    bool scheduled = false;
    bool stepping = false;
    AudioSink* sink = nullptr;

    // Without `create` this only looks the service up, so asking for the sink or destroying a
    // source never brings one into being. Null when no engine is current.
    static AudioService* Of(bool create) {
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        if (!create) return engine->FindService<AudioService>();
        AudioService& service = engine->Service<AudioService>();
        if (!service.scheduled) {
            service.scheduled = true;
            // After the behaviours' Update, so a sound started there is heard from this frame on.
            engine->AddSystem(
                FramePhase::Update, [&service] { service.Step(Time::unscaledDeltaTime()); }, 1000);
        }
        return &service;
    }
    void Insert(AudioSource* s) {
        // The comparison reads every element it visits, so the list must hold no null slots here.
        auto at = std::upper_bound(
            sources.begin(), sources.end(), s,
            [](const AudioSource* a, const AudioSource* b) { return a->sequence_ < b->sequence_; });
        sources.insert(at, s);
    }
    void Add(AudioSource* s) {
        // The number is given once and kept, so a source that is disabled and enabled again
        // returns to its old place in the order.
        if (s->sequence_ == 0) s->sequence_ = nextSequence++;
        if (stepping)
            added.push_back(s);
        else
            Insert(s);
    }
    // During a step the slot is nulled instead of erased, since erasing would shift the later
    // sources and make the loop skip one.
    void Remove(AudioSource* s) {
        std::replace(sources.begin(), sources.end(), s, static_cast<AudioSource*>(nullptr));
        std::erase(added, s);
        if (!stepping) std::erase(sources, nullptr);
    }
    void Step(float dt) {
        stepping = true;
        for (size_t i = 0; i < sources.size(); ++i)
            if (AudioSource* s = sources[i]) s->Advance(dt);
        stepping = false;
        // Nulls go first because Insert reads the entries. Sources enabled during the step get
        // their first Advance in the next one.
        std::erase(sources, nullptr);
        for (AudioSource* s : added) Insert(s);
        added.clear();
    }
};

AudioSink* AudioSink::Current() {
    AudioService* service = AudioService::Of(false);
    return service ? service->sink : nullptr;
}

void AudioSink::Install(AudioSink* sink) {
    // Only installing a real sink creates the service; removing one where no service exists does
    // nothing.
    if (AudioService* service = AudioService::Of(sink != nullptr)) service->sink = sink;
}

namespace {
// NaN needs its own test because clamp would pass it through. Infinities end up at the nearer
// bound.
float Sane(float v, float lo, float hi, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (AudioService* service = AudioService::Of(false)) {
        if (service->sink) service->sink->StopAll(this);
        // The service holds raw pointers, so the source must leave its lists before the memory
        // goes.
        service->Remove(this);
    }
}

void AudioSource::SetClip(const AudioClip* clip) {
    // Setting the same clip again leaves it playing; a different one ends every sound of the
    // source, one-shots included.
    if (clip == clip_) return;
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    const float before = audibleVolume();
    volume_ = Sane(volume, 0.0f, 1.0f, volume_);
    if (AudioSink* sink = AudioSink::Current(); sink && audibleVolume() != before)
        sink->SetVolume(this, audibleVolume());
}

void AudioSource::SetMute(bool mute) {
    const float before = audibleVolume();
    mute_ = mute;
    if (AudioSink* sink = AudioSink::Current(); sink && audibleVolume() != before)
        sink->SetVolume(this, audibleVolume());
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = Sane(pitch, -3.0f, 3.0f, pitch_);
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Sane(blend, 0.0f, 1.0f, spatialBlend_);
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Format(LogLevel::Warning, "audio source on '{}': Play without a clip", name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Format(LogLevel::Warning, "audio source on '{}': cannot play while disabled or inactive",
                    name());
        return;
    }
    pending_ = false;
    // The pause covers the whole source, so starting the main clip also lets paused one-shots run
    // on.
    const bool wasPaused = std::exchange(paused_, false);
    time_ = 0.0f;
    playing_ = true;
    if (AudioSink* sink = AudioSink::Current()) {
        if (wasPaused) sink->SetPaused(this, false);
        sink->PlayMain(this, *clip_, loop_, audibleVolume());
    }
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip_) {
        Log::Format(LogLevel::Warning, "audio source on '{}': PlayDelayed without a clip", name());
        return;
    }
    // Written as a negation so that NaN also lands here. Zero, negative and infinite delays start
    // at once.
    if (!(delay > 0.0f) || !std::isfinite(delay)) {
        Play();
        return;
    }
    if (!isActiveAndEnabled()) return;
    playing_ = false;
    const bool wasPaused = std::exchange(paused_, false);
    time_ = 0.0f;
    pending_ = true;
    delay_ = delay;
    if (AudioSink* sink = AudioSink::Current()) {
        if (wasPaused) sink->SetPaused(this, false);
        sink->StopMain(this);
    }
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Format(LogLevel::Warning, "audio source on '{}': PlayOneShot without a clip", name());
        return;
    }
    if (!isActiveAndEnabled()) return;
    // The duration is fixed with the pitch of this moment: a 3 second clip at pitch -2 lasts 1.5
    // seconds, and later pitch changes do not alter it.
    const float rate = std::fabs(pitch_);
    // At pitch 0 a sound never advances; it sounds until stopped.
    const float remaining = rate > 0.0f ? clip->length() / rate : INFINITY;
    oneShots_.push_back({clip, Sane(volumeScale, 0.0f, 1.0f, 1.0f), remaining});
    if (AudioSink* sink = AudioSink::Current())
        sink->PlayOneShot(this, *clip, audibleVolume(), oneShots_.back().volume);
}

void AudioSource::Pause() {
    // With nothing sounding or pending the flag stays clear, so a later Play is not preceded by a
    // needless unpause.
    if (paused_ || !(playing_ || pending_ || !oneShots_.empty())) return;
    paused_ = true;
    if (AudioSink* sink = AudioSink::Current()) sink->SetPaused(this, true);
}

void AudioSource::UnPause() {
    if (!std::exchange(paused_, false)) return;
    if (AudioSink* sink = AudioSink::Current()) sink->SetPaused(this, false);
}

void AudioSource::Stop() {
    // Read before the flags are cleared, so the sink hears of a stop only when there was something
    // to end.
    const bool sounding = playing_ || pending_ || paused_ || !oneShots_.empty();
    playing_ = pending_ = paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
    if (AudioSink* sink = AudioSink::Current(); sink && sounding) sink->StopAll(this);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || pending_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    // Limited to the clip's length; without a clip, or for NaN, the position becomes 0.
    time_ = Sane(seconds, 0.0f, length, 0.0f);
}

void AudioSource::Advance(float dt) {
    // A paused source returns before anything is counted, which freezes the delay, the one-shots
    // and the main clip together.
    if (paused_ || !(dt > 0.0f) || !std::isfinite(dt)) return;
    for (OneShot& shot : oneShots_) shot.remaining -= dt;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0f; });

    if (pending_) {
        delay_ -= dt;
        if (delay_ > 0.0f) return;
        pending_ = false;
        playing_ = clip_ != nullptr;
        // With 0.05 seconds of delay left and a frame of 0.08, delay_ becomes -0.03 and the clip
        // advances by 0.03 in this same frame.
        dt = -delay_;  // the part of the frame after the start
        time_ = 0.0f;
        if (AudioSink* sink = AudioSink::Current(); sink && clip_)
            sink->PlayMain(this, *clip_, loop_, audibleVolume());
    }
    if (!playing_ || !clip_) return;
    const float length = clip_->length();
    time_ += dt * std::fabs(pitch_);
    if (time_ < length) return;
    // The remainder carries over, even across several passes: at 4.5 seconds a 2 second loop
    // continues from 0.5. A looping clip of length 0 takes the other branch and ends, as fmod by
    // zero gives NaN.
    if (loop_ && length > 0.0f) {
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

void AudioSource::OnEnable() {
    if (AudioService* service = AudioService::Of(true)) service->Add(this);
}

void AudioSource::OnDisable() {
    // Everything is dropped here, so enabling the source again does not resume its sounds.
    Stop();
    if (AudioService* service = AudioService::Of(false)) service->Remove(this);
}

}  // namespace eng

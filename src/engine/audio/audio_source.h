#pragma once
// Sound sources. Headless nothing is heard, but the state is exact: a clip started with Play sounds for its
// length divided by |pitch| (for ever when looping), `time` is the play head in clip seconds, and one-shots
// run beside the main clip. Sources advance on unscaled frame time (a paused game still plays its sounds), in
// the engine's update phase. Disabling a source, or deactivating its object, stops it. In the window the
// engine's AudioSink (audio_sink.h) plays what the sources start.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // Changing the clip stops the source, as a new recording would.
    void SetClip(const AudioClip* clip);

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [-3, 3]; the play head runs at |pitch|
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // 0 plain (2D), 1 fully positional (3D).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // clamped to [0, 1]

    // From the start of the clip; cancels a pending delayed start. Without a clip nothing plays (logged).
    void Play();
    // Starts the clip after `delay` seconds; a second call before it starts replaces the first. The source
    // counts as playing from the call on.
    void PlayDelayed(float delay);
    // Plays a clip once on top, leaving `clip` and the main play head alone.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Ends the main clip, a pending start and every one-shot; `time` goes back to 0.
    void Stop();

    // The main clip is playing or waiting to start, or a one-shot still sounds; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const { return time_; }
    // Moves the play head within the clip (clamped to [0, length]).
    void SetTime(float seconds);
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    // The volume that would reach the listener: 0 when muted.
    float audibleVolume() const { return mute_ ? 0.0f : volume_; }

    // `dt` seconds of real time; the engine calls it once per frame.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AudioService;

    struct OneShot {
        const AudioClip* clip;
        float volume;
        float remaining;  // seconds of real time at the pitch it started with
    };

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    bool loop_ = false;
    bool mute_ = false;

    bool playing_ = false;  // main clip sounding
    bool pending_ = false;  // main clip waiting for its delay
    bool paused_ = false;
    float delay_ = 0.0f;
    float time_ = 0.0f;
    std::vector<OneShot> oneShots_;
    std::uint64_t sequence_ = 0;
};

// Where the sound is heard from. Headless it only marks the place.
class AudioListener : public Behaviour {};

}  // namespace eng

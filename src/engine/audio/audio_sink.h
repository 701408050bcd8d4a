#pragma once
// Where the sources' sounds are heard. Headless there is none and the sources only keep their state; the
// desktop front end installs one for its engine, and the sources tell it each start, stop, pause and volume
// change as it happens. A sink never reads a source: the source is only the key of its voices.

namespace eng {

class AudioClip;
class AudioSource;

class AudioSink {
public:
    virtual ~AudioSink() = default;

    // The source's main clip starts from its beginning (also when a delayed start comes due), replacing the
    // main clip it played.
    virtual void PlayMain(const AudioSource* source, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMain(const AudioSource* source) = 0;
    // A clip once on top of the source's other sounds, at the source's volume times `scale`.
    virtual void PlayOneShot(const AudioSource* source, const AudioClip& clip, float volume, float scale) = 0;
    // Every sound of the source ends; also when the source is disabled or destroyed.
    virtual void StopAll(const AudioSource* source) = 0;
    virtual void SetPaused(const AudioSource* source, bool paused) = 0;
    // The volume that reaches the listener (0 when muted), for every sound of the source.
    virtual void SetVolume(const AudioSource* source, float volume) = 0;

    // The current engine's sink, or null (headless). The sink must outlive its installation.
    static AudioSink* Current();
    // Installs a sink for the current engine (null removes it).
    static void Install(AudioSink* sink);
};

}  // namespace eng

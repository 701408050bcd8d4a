#pragma once
// The window's sound: an AudioSink that plays the sources' clips through SDL_mixer. A clip's sound is the
// WAV file resources/Audio/<name>.wav, loaded on first use; a clip without a file plays nothing (logged
// once). Each source has one main voice and any number of one-shot voices, all on the mixer's channels.
//
//   MixerAudio audio;
//   if (audio.Open()) AudioSink::Install(&audio);   // and Install(nullptr) before it goes

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_sink.h"

struct Mix_Chunk;

namespace eng::frontend {

class MixerAudio : public AudioSink {
public:
    static constexpr int kChannels = 32;
    static constexpr int kRate = 22050;

    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the default audio device; false (logged) when there is none, and the game stays silent.
    bool Open();
    bool isOpen() const { return open_; }
    // Where the WAV files are (default: <resources root>/Audio).
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

    void PlayMain(const AudioSource* source, const AudioClip& clip, bool loop, float volume) override;
    void StopMain(const AudioSource* source) override;
    void PlayOneShot(const AudioSource* source, const AudioClip& clip, float volume, float scale) override;
    void StopAll(const AudioSource* source) override;
    void SetPaused(const AudioSource* source, bool paused) override;
    void SetVolume(const AudioSource* source, float volume) override;

private:
    struct Voice {
        const AudioSource* owner = nullptr;
        bool main = false;
        float scale = 1.0f;
    };

    Mix_Chunk* Chunk(const AudioClip& clip);
    int Start(const AudioSource* source, Mix_Chunk* chunk, bool loop, bool main, float volume, float scale);
    // The channels that still sound for the source (a finished channel may since belong to another).
    std::vector<int> ChannelsOf(const AudioSource* source, bool mainOnly) const;

    bool open_ = false;
    std::filesystem::path folder_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null for a clip without a file
    std::vector<Voice> voices_;                           // by channel
};

}  // namespace eng::frontend

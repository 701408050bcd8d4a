/*
 * Plays clips on SDL_mixer channels and remembers in voices_, indexed by channel, which source
 * started each one. Open must succeed first; until then the playback calls return without doing
 * anything. Playing looks the clip up in the chunk cache, takes a free channel and records its
 * owner. Stopping, pausing and volume changes find their channels again through that record.
 */
#include "engine/frontend/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace eng::frontend {

namespace {

int MixerVolume(float volume) {
    // The negated test also turns NaN into silence. A volume of 0.5 gives 64 of 128, and values
    // above 1 are capped.
    if (!(volume > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudio::MixerAudio() : voices_(kChannels) {}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Channels halt before their chunks are freed, since a playing channel still reads from its
    // chunk.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Format(LogLevel::Warning, "No sound ({}); the game plays silently", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Format(LogLevel::Warning, "No sound device ({}); the game plays silently", Mix_GetError());
        // Undoes the successful subsystem start, so a failed Open leaves nothing held and can be
        // tried again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    if (folder_.empty()) folder_ = Resources::Root() / "Audio";
    open_ = true;
    return true;
}

Mix_Chunk* MixerAudio::Chunk(const AudioClip& clip) {
    auto known = chunks_.find(clip.name());
    if (known != chunks_.end()) return known->second;
    Mix_Chunk* chunk = nullptr;
    if (!Resources::IsSafePath(clip.name())) {
        Log::Format(LogLevel::Warning, "sound {}: not a clip name a file can have", clip.name());
    } else {
        const std::filesystem::path file = folder_ / (clip.name() + ".wav");
        chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk)
            Log::Format(LogLevel::Warning, "sound {}: {} ({})", clip.name(), file.string(), Mix_GetError());
    }
    // A null is cached as well, so a clip that failed to load is neither retried nor logged again.
    chunks_.emplace(clip.name(), chunk);
    return chunk;
}

int MixerAudio::Start(const AudioSource* source, Mix_Chunk* chunk, bool loop, bool main, float volume,
                      float scale) {
    // Channel -1 asks for a free one; a loop count of -1 repeats until halted and 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: the sound is dropped
    voices_[static_cast<std::size_t>(channel)] = {source, main, scale};
    // A channel keeps the volume of its previous sound, so it is set on every start.
    Mix_Volume(channel, MixerVolume(volume * scale));
    return channel;
}

std::vector<int> MixerAudio::ChannelsOf(const AudioSource* source, bool mainOnly) const {
    std::vector<int> channels;
    for (int c = 0; c < kChannels; ++c) {
        const Voice& voice = voices_[static_cast<std::size_t>(c)];
        // Entries are not cleared when a sound ends by itself, so the owner alone proves nothing.
        // A paused channel still counts as playing, which lets SetPaused find it to resume.
        if (voice.owner == source && (!mainOnly || voice.main) && Mix_Playing(c)) channels.push_back(c);
    }
    return channels;
}

void MixerAudio::PlayMain(const AudioSource* source, const AudioClip& clip, bool loop, float volume) {
    if (!open_) return;
    // The old main sound stops even when the new clip turns out to have no chunk.
    StopMain(source);
    if (Mix_Chunk* chunk = Chunk(clip)) Start(source, chunk, loop, true, volume, 1.0f);
}

void MixerAudio::StopMain(const AudioSource* source) {
    if (!open_) return;
    for (int c : ChannelsOf(source, true)) Mix_HaltChannel(c);
}

void MixerAudio::PlayOneShot(const AudioSource* source, const AudioClip& clip, float volume, float scale) {
    if (!open_) return;
    if (Mix_Chunk* chunk = Chunk(clip)) Start(source, chunk, false, false, volume, scale);
}

void MixerAudio::StopAll(const AudioSource* source) {
    if (!open_) return;
    for (int c : ChannelsOf(source, false)) Mix_HaltChannel(c);
    // Forgets the source's pointer in finished channels too, so no entry refers to it afterwards.
    for (Voice& voice : voices_)
        if (voice.owner == source) voice = {};
}

void MixerAudio::SetPaused(const AudioSource* source, bool paused) {
    if (!open_) return;
    for (int c : ChannelsOf(source, false)) paused ? Mix_Pause(c) : Mix_Resume(c);
}

void MixerAudio::SetVolume(const AudioSource* source, float volume) {
    if (!open_) return;
    // The scale given at the start is applied again: volume 0.5 with a one-shot scale of 0.5 gives
    // 32.
    for (int c : ChannelsOf(source, false))
        Mix_Volume(c, MixerVolume(volume * voices_[static_cast<std::size_t>(c)].scale));
}

}  // namespace eng::frontend

#pragma once
// Particle effects. Headless there are no particles: a system keeps its play state and its time, which is
// what the game reads and what the window would draw from.
//
// Play, Stop and Clear act on the system's children too unless asked not to. A system plays only while its
// object is active; with playOnAwake (the default) it starts whenever its object becomes active. Its time
// runs with the scaled frame time; a looping system wraps round its duration, another one stops at its end.

#include "engine/core/component.h"

namespace eng {

class RenderSystem;

class ParticleSystem final : public Behaviour {
public:
    ~ParticleSystem() override;

    // Ignored while the object is inactive (or the system disabled). A playing system goes on as it is.
    void Play(bool withChildren = true);
    // Stops and rewinds to 0.
    void Stop(bool withChildren = true);
    // Removes the particles alive (none headless); the play state stays.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    void SetTime(float seconds);

    // Above 0; other values are refused (logged).
    float duration() const { return duration_; }
    void SetDuration(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Play calls accepted so far (also those on a system already playing): how tests see that an effect
    // was fired even after it has ended.
    int playCount() const { return playCount_; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderSystem;

    void PlayOne();
    void Advance(float deltaTime);

    RenderSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    bool playing_ = false;
    float time_ = 0.0f;
    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    int playCount_ = 0;
};

}  // namespace eng

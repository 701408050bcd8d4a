/*
 * Keeps the play state and clock of a particle effect. OnEnable lists the effect with the engine's
 * RenderSystem, which then moves its clock through Advance; OnDisable takes it off the list and
 * rewinds it.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"

namespace eng {

// RemoveParticles clears system_, so an effect that OnDisable has already unlisted is not removed
// a second time.
ParticleSystem::~ParticleSystem() {
    if (system_) system_->RemoveParticles(this);
}

void ParticleSystem::OnEnable() {
    if (Engine* engine = Engine::Current()) RenderSystem::Of(*engine).AddParticles(this);
    if (playOnAwake_) PlayOne();
}

void ParticleSystem::OnDisable() {
    if (system_) system_->RemoveParticles(this);
    // An object switched off takes its effect with it; switched on again it starts afresh.
    playing_ = false;
    time_ = 0.0f;
}

// A call on a playing system is counted but leaves its time alone. One that ran to its end has
// stopped, so it begins again from 0.
void ParticleSystem::PlayOne() {
    if (!isActiveAndEnabled()) return;
    ++playCount_;
    if (!playing_) time_ = 0.0f;
    playing_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlayOne();
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->PlayOne();
}

void ParticleSystem::Stop(bool withChildren) {
    auto stop = [](ParticleSystem* system) {
        system->playing_ = false;
        system->time_ = 0.0f;
    };
    if (!withChildren) {
        stop(this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) stop(system);
}

void ParticleSystem::Clear(bool withChildren) {
    // Nothing is alive headless; the window's drawing starts empty after a clear.
    (void)withChildren;
}

void ParticleSystem::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) return;
    time_ = seconds;
}

void ParticleSystem::SetDuration(float seconds) {
    // Zero has to be refused because Advance takes the remainder of a division by the duration.
    // The negated comparison would also catch NaN.
    if (!std::isfinite(seconds) || !(seconds > 0.0f)) {
        Log::Format(LogLevel::Error, "ParticleSystem on '{}': duration {} must be above 0; ignored", name(),
                    seconds);
        return;
    }
    duration_ = seconds;
}

void ParticleSystem::Advance(float deltaTime) {
    if (!playing_ || !(deltaTime > 0.0f)) return;
    time_ += deltaTime;
    if (time_ < duration_) return;
    if (loop_) {
        // Carries the overshoot into the next cycle: with a duration of 5, a time of 12.5 becomes
        // 2.5.
        time_ = std::fmod(time_, duration_);
    } else {
        // The clock rests at the end rather than at 0, so time() tells a finished effect from one
        // that Stop has rewound.
        time_ = duration_;
        playing_ = false;
    }
}

}  // namespace eng

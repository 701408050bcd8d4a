/*
 * Answers time queries from the current engine's TimeState and changes its settings. Readers go
 * through State, which falls back to a constant default clock when there is no engine; setters go
 * through Mutable and then change nothing. Each setter checks its value before looking for an
 * engine, so a bad value is logged either way.
 */
#include "engine/core/time.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

const TimeState& State() {
    // Without an engine the defaults show through: time 0, timeScale 1, fixedDeltaTime 0.02.
    static const TimeState idle;
    Engine* engine = Engine::Current();
    return engine ? engine->time() : idle;
}

TimeState* Mutable() {
    Engine* engine = Engine::Current();
    return engine ? &engine->time() : nullptr;
}

}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::time() {
    const TimeState& t = State();
    // The clock is kept as a double; past 131072 seconds a float can only step by 1/64 second, so
    // long runs should compare times through timeAsDouble.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
double Time::realtimeSinceStartupAsDouble() {
    return State().realtimeSinceStartup;
}
int Time::frameCount() {
    return static_cast<int>(State().frameCount);
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

void Time::SetTimeScale(float scale) {
    // NaN fails every comparison, so the sign test alone would let it in. Zero passes and makes
    // scaled time stand still.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Format(LogLevel::Error, "Time scale {} refused: it must be a finite number, 0 or more", scale);
        return;
    }
    if (TimeState* t = Mutable()) t->timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Unlike the time scale, zero is refused here.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Format(LogLevel::Error, "Fixed step {} refused: it must be a finite number above 0", seconds);
        return;
    }
    if (TimeState* t = Mutable()) t->fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Format(LogLevel::Error, "Maximum frame time {} refused: it must be a finite number above 0",
                    seconds);
        return;
    }
    if (TimeState* t = Mutable()) t->maximumDeltaTime = seconds;
}

}  // namespace eng

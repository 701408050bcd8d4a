#pragma once
// Game time. eng::Time reads the current engine's clock; the engine advances it at the start of each frame.
//
// deltaTime is the frame time (capped at maximumDeltaTime) times timeScale; inside a fixed step deltaTime
// reads fixedDeltaTime and time reads fixedTime, so the same code works in Update and FixedUpdate.
// realtimeSinceStartup sums the frame times the engine was given (uncapped, unscaled), which in a headless
// run is simulated real time.

#include <cstdint>

namespace eng {

struct TimeState {
    double time = 0.0;  // scaled, at the start of the current frame
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;  // frames begun; 1 during the first frame
    bool inFixedStep = false;
};

namespace Time {

float deltaTime();
float unscaledDeltaTime();
float time();
double timeAsDouble();
float unscaledTime();
float fixedTime();
float fixedDeltaTime();
float timeScale();
float maximumDeltaTime();
float realtimeSinceStartup();
double realtimeSinceStartupAsDouble();
int frameCount();
bool inFixedTimeStep();

// Values that are negative or not finite are refused (logged); fixedDeltaTime must be above 0.
void SetTimeScale(float scale);
void SetFixedDeltaTime(float seconds);
void SetMaximumDeltaTime(float seconds);

}  // namespace Time

}  // namespace eng

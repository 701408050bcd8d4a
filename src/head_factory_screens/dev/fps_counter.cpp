/*
 * Averages frames over unscaled time, so slowing or pausing the game does not distort it: 30
 * frames in 0.5 s show 60.
 */
#include "head_factory_screens/dev/fps_counter.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/text.h"

void FpsCounter::Update() {
    ++frames;
    seconds += eng::Time::unscaledDeltaTime();
    if (seconds < kRefreshSeconds) return;
    if (eng::Text* label = text.get())
        label->SetText("FPS " +
                       std::to_string(static_cast<int>(std::lround(static_cast<float>(frames) / seconds))));
    frames = 0;
    seconds = 0.0f;
}

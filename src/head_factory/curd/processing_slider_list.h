#pragma once
// The press lines' timers: a slider per line that fills over the press time and then runs the line's
// completion callback once. A request while the slider runs, or for less than 5 s, starts nothing.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Slider;
}

class Processing_SliderList : public BaseBehavior {
public:
    static constexpr float kShortest = 5.0f;

    std::vector<eng::Ref<eng::Slider>> sliders;
    std::map<int, std::function<void()>> running_slides;

    // True when the slider started.
    bool SliderWakeUp(int i, float value, std::function<void()> callBack);
    bool IsRunning(int i) const { return running_slides.contains(i); }
    void Update() override;
};

/*
 * Uses sliders as timers. `SliderWakeUp` checks the index and stores the callback in
 * `running_slides`, and `Update` then adds the frame time until the slider is full. The list must
 * not shrink while a slider runs, because `Update` uses the stored index unchecked.
 */
#include "head_factory/curd/processing_slider_list.h"

#include <utility>

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"

bool Processing_SliderList::SliderWakeUp(int i, float value, std::function<void()> callBack) {
    // The negated comparison also refuses NaN; exactly 5 is accepted.
    if (!(value >= kShortest) || i < 0 || static_cast<std::size_t>(i) >= sliders.size()) return false;
    eng::Slider* slider = sliders[static_cast<std::size_t>(i)].get();
    if (!slider || slider->gameObject()->activeSelf() || running_slides.contains(i)) return false;
    slider->gameObject()->SetActive(true);
    slider->SetMaxValue(value);
    slider->SetValue(0.0f);
    running_slides[i] = std::move(callBack);
    return true;
}

void Processing_SliderList::Update() {
    if (running_slides.empty()) return;
    std::vector<std::function<void()>> done;
    for (auto it = running_slides.begin(); it != running_slides.end();) {
        eng::Slider* slider = sliders[static_cast<std::size_t>(it->first)].get();
        if (!slider) {
            // A slider that no longer exists drops its entry, and its callback never runs.
            it = running_slides.erase(it);
            continue;
        }
        if (slider->value() < slider->maxValue()) slider->SetValue(slider->value() + eng::Time::deltaTime());
        if (slider->value() >= slider->maxValue()) {
            // Hidden and erased before its callback runs, so that callback can start the same
            // index again; `SliderWakeUp` refuses an active slider or a listed index.
            slider->gameObject()->SetActive(false);
            done.push_back(std::move(it->second));
            it = running_slides.erase(it);
        } else {
            ++it;
        }
    }
    // The callbacks may ask for the next slider.
    for (std::function<void()>& callback : done)
        if (callback) callback();
}

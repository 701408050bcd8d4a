#pragma once
// A fill bar over a machine: run by itself over a duration, or driven step by step by its owner.

#include <functional>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
}

class ProgressTipsCanvas : public BaseBehavior {
public:
    eng::Ref<eng::Image> imgProgress;

    // Shows the bar and fills it from 0 to 1 over the duration; then runs the finish event (when given) and
    // hides the bar.
    void ShowProgress(float duration, std::function<void()> finishEvent);
    void SetActive(bool active);
    // The fill amount, 0 to 1.
    void UpdateProgress(float progress);
};

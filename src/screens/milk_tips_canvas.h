#pragma once
// The tip over a stirring line: when the line draws milk from the factory tank it pops up, counts the amount
// up from 0, holds it and hides, then runs and clears the finish callbacks.

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class MilkTipsCanvas : public BaseBehavior {
public:
    eng::Ref<eng::Text> txtMilkCount;
    eng::Ref<eng::GameObject> imgWarning;
    eng::Ref<eng::Image> imngProgress;
    // Run once when the next count-up ends, then cleared; may be empty.
    std::vector<std::function<void()>> FinishEvent;

    // A negative amount shows the warning sign. A hidden tip pops in over 0.3 s and then counts; a shown tip
    // counts at once. Nothing counts for 0 or less (the tip stays up showing "0").
    void ShowAddMilk(int milk);
    // Counts 0 to `count` in 1 s, holds 1.5 s, hides the tip and runs the finish callbacks.
    eng::Routine AddMilkAnimation(int count);
};

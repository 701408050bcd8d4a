#pragma once
// Tags that stay listed for a delay of scaled game time.

#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons.h"

class TimerManager : public SingletonAutoMono<TimerManager> {
public:
    // A tag already listed logs a warning and changes nothing.
    void AddDelayTag(const std::string& tag, float delay);
    bool IsInDelay(std::string_view tag) const;

private:
    eng::Routine RemoveAfter(std::string tag, float delay);

    std::vector<std::string> delayTayList;
};

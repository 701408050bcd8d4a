/*
 * Lists a tag at once and starts a coroutine that removes it after the delay, so asking whether a
 * tag is waiting is a plain search.
 */
#include "framework/logic/timer_manager.h"

#include <algorithm>

#include "engine/platform/log.h"

void TimerManager::AddDelayTag(const std::string& tag, float delay) {
    if (IsInDelay(tag)) {
        eng::Log::Warning("无法添加相同的标签，请检测是否该标签已经添加，或者还在延迟中！");
        return;
    }
    delayTayList.push_back(tag);
    StartCoroutine(RemoveAfter(tag, delay));
}

bool TimerManager::IsInDelay(std::string_view tag) const {
    return std::find(delayTayList.begin(), delayTayList.end(), tag) != delayTayList.end();
}

// The tag is taken by value because the coroutine outlives the caller's string.
eng::Routine TimerManager::RemoveAfter(std::string tag, float delay) {
    co_await eng::WaitSeconds(delay);
    auto it = std::find(delayTayList.begin(), delayTayList.end(), tag);
    if (it != delayTayList.end()) delayTayList.erase(it);
}

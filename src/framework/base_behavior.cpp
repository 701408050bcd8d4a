/*
 * Delays a callable by moving it into a coroutine that waits, then calls it unless empty.
 */
#include "framework/base_behavior.h"

#include <utility>

void BaseBehavior::Invoke(std::function<void()> action, float delay) {
    StartCoroutine(InvokeAfter(std::move(action), delay));
}

eng::Routine BaseBehavior::InvokeAfter(std::function<void()> action, float delay) {
    co_await eng::WaitSeconds(delay);
    if (action) action();
}

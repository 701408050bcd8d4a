/*
 * Builds timers that the logic root steps once per frame. Each factory rejects a missing callback,
 * constructs the timer and hands it to the root; the variants with an owner then bind it to a
 * scene object. OnUpdate does the rest: it advances seconds or frames, clears isAccuming at the
 * end, runs the callback and applies the mode. Pause, Resume and Reset steer it through that same
 * flag, also from inside a callback.
 */
#include "framework/logic/timer.h"

#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "framework/logic/logic_node_mgr.h"

namespace {

// A NaN duration would never end nor give a progress; it counts as 0 (logged).
float CheckedDuration(float duration) {
    if (std::isnan(duration)) {
        eng::Log::Error("Timer: the duration is not a number; 0 is used");
        return 0.0f;
    }
    return duration;
}

}  // namespace

// Delay and progress timers share this constructor. Each factory passes an empty function for the
// callback it lacks, so OnUpdate tests both before calling.
Timer::Timer(float duration, DelayCallBack delayCallBack, ProgressCallBack progressCallBack, TimerMode type,
             bool isAutoStart)
    : timerDuration(CheckedDuration(duration)),
      isAccuming(isAutoStart),
      timerType(TimerType::Time),
      timerMode(type),
      delayCallBack(std::move(delayCallBack)),
      progressCallBack(std::move(progressCallBack)) {}

Timer::Timer(int frame, FrameCallBack frameCallBack, TimerMode type, bool isAutoStart)
    : timerFrame(frame),
      isAccuming(isAutoStart),
      timerType(TimerType::Frame),
      timerMode(type),
      frameCallBack(std::move(frameCallBack)) {}

std::shared_ptr<Timer> Timer::Attach(std::shared_ptr<Timer> timer) {
    LogicNodeMgr* root = LogicNodeMgr::Instance();
    // Without a root the last reference ends on return, so the new timer is destroyed together
    // with its callback.
    if (!root) {
        eng::Log::Error("Timer: no logic root to attach to");
        return nullptr;
    }
    root->AttachLogic(std::shared_ptr<ILogic>(timer), LogicNode::LogicType::Update, 0);
    return timer;
}

std::shared_ptr<Timer> Timer::DelayTimer(float duration, DelayCallBack callBack, TimerMode timerType,
                                         bool isAutoStart) {
    if (!callBack) {
        eng::Log::Error("Timer::DelayTimer-> delayCallBack is Null");
        return nullptr;
    }
    return Attach(
        std::shared_ptr<Timer>(new Timer(duration, std::move(callBack), {}, timerType, isAutoStart)));
}

std::shared_ptr<Timer> Timer::FrameTimer(int frame, FrameCallBack callBack, TimerMode timerType,
                                         bool isAutoStart) {
    if (!callBack) {
        eng::Log::Error("Timer::FrameTimer-> frameCallBack is Null");
        return nullptr;
    }
    return Attach(std::shared_ptr<Timer>(new Timer(frame, std::move(callBack), timerType, isAutoStart)));
}

std::shared_ptr<Timer> Timer::ProgressTimer(float duration, ProgressCallBack callBack, TimerMode timerType,
                                            bool isAutoStart) {
    if (!callBack) {
        eng::Log::Error("Timer::ProgressTimer-> progressCallBack is Null");
        return nullptr;
    }
    return Attach(
        std::shared_ptr<Timer>(new Timer(duration, {}, std::move(callBack), timerType, isAutoStart)));
}

// A null from a failed factory passes straight through. owned_ is kept beside owner_ because a
// null owner_ alone cannot tell a timer made without an owner from one whose owner is gone.
std::shared_ptr<Timer> Timer::Owned(const eng::Object* owner, std::shared_ptr<Timer> timer) {
    if (timer) {
        timer->owned_ = true;
        timer->owner_ = owner;
    }
    return timer;
}

std::shared_ptr<Timer> Timer::DelayTimer(const eng::Object* owner, float duration, DelayCallBack callBack,
                                         TimerMode timerType, bool isAutoStart) {
    return Owned(owner, DelayTimer(duration, std::move(callBack), timerType, isAutoStart));
}

std::shared_ptr<Timer> Timer::FrameTimer(const eng::Object* owner, int frame, FrameCallBack callBack,
                                         TimerMode timerType, bool isAutoStart) {
    return Owned(owner, FrameTimer(frame, std::move(callBack), timerType, isAutoStart));
}

std::shared_ptr<Timer> Timer::ProgressTimer(const eng::Object* owner, float duration,
                                            ProgressCallBack callBack, TimerMode timerType,
                                            bool isAutoStart) {
    return Owned(owner, ProgressTimer(duration, std::move(callBack), timerType, isAutoStart));
}

void Timer::Pause() {
    isAccuming = false;
}

// A finished timer is held at its end, so 2 < 2 fails and it stays stopped until Reset.
void Timer::Resume() {
    if (timerType == TimerType::Time ? timerAccum < timerDuration : timerCurFrame < timerFrame)
        isAccuming = true;
}

// Rewinds the state only: a timer that has already left the root is not attached again.
void Timer::Reset() {
    if (!bIsEnable) return;
    timerAccum = 0.0f;
    timerCurFrame = 0;
    isAccuming = true;
    ++restarts_;
}

// Elapsed time is kept. With 3 s elapsed of 5, a new duration of 2 ends the period at the next
// step.
void Timer::ResetDuration(float newDuration) {
    timerDuration = CheckedDuration(newDuration);
}

float Timer::GetCurRestTime() const {
    return isAccuming ? timerDuration - timerAccum : 0.0f;
}

void Timer::Cancel() {
    if (LogicNodeMgr::IsInitialized()) LogicNodeMgr::Instance()->DetachLogic(this);
}

void Timer::OnUpdate() {
    // Tested before the enabled and running checks, so a paused or disabled timer also leaves the
    // root once its owner is gone.
    if (owned_ && !owner_) {
        // The callbacks may hold the dead owner's members: drop them unrun, with the timer.
        frameCallBack = nullptr;
        delayCallBack = nullptr;
        progressCallBack = nullptr;
        isAccuming = false;
        Cancel();
        return;
    }
    if (!bIsEnable || !isAccuming) return;
    const std::uint32_t restartsBefore = restarts_;
    if (timerType == TimerType::Time) {
        timerAccum += eng::Time::deltaTime();
        // Set before the callback runs, so that a Reset inside the callback can turn it on again.
        // Setting it afterwards would undo that restart.
        isAccuming = timerAccum <= timerDuration;
        float progress;
        if (timerAccum > timerDuration) {
            if (delayCallBack) delayCallBack();
            // Read after the callback: ResetDuration there moves the end; Reset there starts a new period.
            if (restarts_ == restartsBefore) timerAccum = timerDuration;
            // The overshoot is not reported: 1.02 s of a 1 s duration gives exactly 1.
            progress = 1.0f;
        } else {
            // A duration of 0 gets here when the frame time is 0 as well; the test avoids dividing
            // 0 by 0.
            progress = timerDuration > 0.0f ? timerAccum / timerDuration : 0.0f;
        }
        if (progressCallBack) progressCallBack(progress);
    } else {
        // Counted before comparing, so 3 frames call back on the third step, and 0 or a negative
        // number on the first.
        ++timerCurFrame;
        isAccuming = timerCurFrame < timerFrame;
        if (timerCurFrame >= timerFrame) {
            if (frameCallBack) frameCallBack();
            if (restarts_ == restartsBefore) timerCurFrame = timerFrame;
        }
    }
    // Still running means that the end is not reached or that a callback restarted the timer. The
    // mode must not act then, or a restarted Once timer would be detached.
    if (isAccuming) return;
    switch (timerMode) {
        case TimerMode::Once:
            Cancel();
            break;
        case TimerMode::Loop:
            // Overshoot is dropped, not carried over: a 1 s loop at 0.3 s a frame ends at 1.2 s
            // and begins again from 0.
            Reset();
            break;
        case TimerMode::LoopStop:
            // Back at 0, the timer passes the test in Resume for any duration above 0.
            timerAccum = 0.0f;
            timerCurFrame = 0;
            isAccuming = false;
            break;
    }
}

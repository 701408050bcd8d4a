#pragma once
// Timers: small leaves of the logic root advanced once per frame. A delay timer calls back once more than
// its duration of scaled frame time has passed, a frame timer after its number of frame steps, a progress
// timer reports progress towards 1 on every frame. The mode says what happens at the end: Once detaches,
// Loop starts over on the next frame, LoopStop rewinds and waits for Reset or Resume.
//
// The factories attach the timer to LogicNodeMgr::Instance() (frame leaf, priority 0); one made inside a
// timer callback or an event handler starts advancing the next frame. Keep the result only to pause,
// reset or cancel; the root keeps the timer alive while it is attached.
//
// A timer whose callback uses a scene object's members is made with that object as its owner (the first
// argument): once the owner is destroyed the timer detaches without calling back.
//
//   Timer::DelayTimer(this, 2.0f, [this] { ShowReward(); });

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "framework/logic/logic_types.h"

enum class TimerType : int { Time = 0, Frame = 1 };
enum class TimerMode : int { Once = 0, Loop = 1, LoopStop = 2 };

using FrameCallBack = std::function<void()>;
using DelayCallBack = std::function<void()>;
using ProgressCallBack = std::function<void(float progress)>;

class Timer : public ILogic {
public:
    // Null (logged) when the callback is missing or no logic root can be had. The third parameter is the
    // mode.
    static std::shared_ptr<Timer> DelayTimer(float duration, DelayCallBack callBack,
                                             TimerMode timerType = TimerMode::Once, bool isAutoStart = true);
    static std::shared_ptr<Timer> FrameTimer(int frame, FrameCallBack callBack,
                                             TimerMode timerType = TimerMode::Once, bool isAutoStart = true);
    static std::shared_ptr<Timer> ProgressTimer(float duration, ProgressCallBack callBack,
                                                TimerMode timerType = TimerMode::Once,
                                                bool isAutoStart = true);
    // The same, bound to `owner` (a null owner counts as one already gone).
    static std::shared_ptr<Timer> DelayTimer(const eng::Object* owner, float duration, DelayCallBack callBack,
                                             TimerMode timerType = TimerMode::Once, bool isAutoStart = true);
    static std::shared_ptr<Timer> FrameTimer(const eng::Object* owner, int frame, FrameCallBack callBack,
                                             TimerMode timerType = TimerMode::Once, bool isAutoStart = true);
    static std::shared_ptr<Timer> ProgressTimer(const eng::Object* owner, float duration,
                                                ProgressCallBack callBack,
                                                TimerMode timerType = TimerMode::Once,
                                                bool isAutoStart = true);

    // A disabled timer neither advances nor resets.
    bool IsEnabele() const { return bIsEnable; }
    void SetIsEnabele(bool enable) { bIsEnable = enable; }

    void Pause();
    // Runs again only while the end has not been reached.
    void Resume();
    // When enabled: from 0 again, running.
    void Reset();
    void ResetDuration(float newDuration);
    // Duration minus elapsed time while running, else 0.
    float GetCurRestTime() const;
    // Detaches from the root when one lives (applied at the root's next tree update while it processes).
    void Cancel();

    bool IsAccuming() const { return isAccuming; }
    float TimerAccum() const { return timerAccum; }
    int TimerCurFrame() const { return timerCurFrame; }
    float TimerDuration() const { return timerDuration; }
    TimerMode Mode() const { return timerMode; }

    void OnFixedUpdate() override {}
    void OnUpdate() override;
    void OnLateUpdate() override {}

private:
    Timer(float duration, DelayCallBack delayCallBack, ProgressCallBack progressCallBack, TimerMode type,
          bool isAutoStart);
    Timer(int frame, FrameCallBack frameCallBack, TimerMode type, bool isAutoStart);
    static std::shared_ptr<Timer> Attach(std::shared_ptr<Timer> timer);
    static std::shared_ptr<Timer> Owned(const eng::Object* owner, std::shared_ptr<Timer> timer);

    bool bIsEnable = true;
    float timerDuration = 0.0f;
    float timerAccum = 0.0f;
    int timerFrame = 0;
    int timerCurFrame = 0;
    bool isAccuming = false;
    TimerType timerType = TimerType::Time;
    TimerMode timerMode = TimerMode::Once;
    FrameCallBack frameCallBack;
    DelayCallBack delayCallBack;
    ProgressCallBack progressCallBack;
    // Counts Reset calls, so the end of a period can tell that its callback restarted the timer.
    std::uint32_t restarts_ = 0;
    bool owned_ = false;
    eng::Ref<const eng::Object> owner_;
};

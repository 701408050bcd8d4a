/*
 * Counts the repeat clicks of a held button; the caller's three references carry all state between
 * calls.
 */
#include "framework/hold_repeat.h"

#include <algorithm>

#include "engine/math/mathf.h"

int HoldRepeatStep(float stepTime, float& downTimer, float downCd, float exitCD, float& exitDate,
                   float& offsetCDSpeed, float offsetMaxSpeed) {
    downTimer += stepTime;
    if (!(downTimer > downCd)) return 0;
    int clicks = 0;
    if (exitDate <= 0.0f) {
        clicks = 1;
        // A step of 0.625 at speed 1 with exitCD 0.25 covers 2.5 intervals, which rounds to 2
        // clicks.
        if (exitCD > 0.0f && exitCD < stepTime * offsetCDSpeed)
            clicks = std::max(0, eng::Mathf::RoundToInt(stepTime * offsetCDSpeed / exitCD));
        exitDate = exitCD;
        offsetCDSpeed = std::min(offsetCDSpeed + 0.1f, offsetMaxSpeed);
    }
    exitDate -= stepTime * offsetCDSpeed;
    return clicks;
}

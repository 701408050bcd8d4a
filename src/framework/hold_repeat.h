#pragma once
// The rhythm of a held upgrade button, one physics step at a time. Nothing happens until the hold has
// lasted longer than downCd; from then on, whenever the countdown exitDate has run out, a repeat falls due
// (as many clicks as the step covers when the step is longer than the interval exitCD at the current
// speed, rounded half to even; else one), the countdown restarts at exitCD and the speed rises by 0.1 up to
// offsetMaxSpeed. The countdown runs at the speed, so the repeats come sooner and sooner.

// Advances the hold by `stepTime`; returns the clicks due in this step.
int HoldRepeatStep(float stepTime, float& downTimer, float downCd, float exitCD, float& exitDate,
                   float& offsetCDSpeed, float offsetMaxSpeed);

#pragma once
// The limited-time event's period status.

enum class LimitedActivityStatus : int { Wait = 0, Running = 1, NoGetReward = 2, Error = 3 };

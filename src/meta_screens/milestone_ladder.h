#pragma once
// The reward ladders of the handbook tabs and of the town hall share their bar and scroll arithmetic.

#include <vector>

#include "economy/mission_data.h"

namespace milestone_ladder {

// The bar of n milestones of which `finished` are done, with `progress` towards the next: each finished
// milestone fills 1/n, the next one its share of the way from the previous target to its own. A span of 0
// (two equal targets, or a first target of 0) counts as full.
inline float BarFill(const std::vector<Mission>& missions, int finished, float progress) {
    const int n = static_cast<int>(missions.size());
    if (n == 0 || finished >= n) return 1.0f;
    const float a = finished > 0 ? missions[static_cast<std::size_t>(finished - 1)].conditionValue : 0.0f;
    const float b = missions[static_cast<std::size_t>(finished)].conditionValue;
    const float share = b - a > 0.0f ? (progress - a) / (b - a) : 1.0f;
    return static_cast<float>(finished) / static_cast<float>(n) + share / static_cast<float>(n);
}

// The ladder's horizontal scroll position with c of n milestones claimed.
inline float ScrollX(int claimed, int n) {
    if (claimed < 2 || n <= 0) return 0.0f;
    const float first = 1.0f / static_cast<float>(n);
    if (claimed == 2 || n <= 2) return first;
    return first + static_cast<float>(claimed - 2) / static_cast<float>(n - 2);
}

}  // namespace milestone_ladder

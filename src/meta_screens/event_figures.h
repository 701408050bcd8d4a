#pragma once
// The limited-time event's figure: the money earned in the New Factory towards its milestones.

#include "framework/ledger/figure_table.h"

namespace event_figures {
inline constexpr FigureEntry kEvent{"event", "money earned in the New Factory towards the event's milestones",
                                    "money", FigureCount::Now};
inline constexpr FigureEntry kAll[] = {kEvent};
inline constexpr FigureTable kTable{"the limited-time event (LimitedActivityMgr)", kAll};
}  // namespace event_figures

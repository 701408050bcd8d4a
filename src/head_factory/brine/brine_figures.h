#pragma once
// The brine building's figures: its books' check of the racks in circulation. A check's results are named
// check.<what>.<which>: they hold what the last check counted, not goods.

#include "framework/ledger/figure_table.h"

namespace brine_figures {
inline constexpr FigureEntry kExpected{
    "check.racks.expected", "racks the press's levels provide, at the last check", "racks", FigureCount::Now};
inline constexpr FigureEntry kFound{"check.racks.found", "racks found at every station, at the last check",
                                    "racks", FigureCount::Now};
inline constexpr FigureEntry kCorrected{"flow.racks.corrected",
                                        "checks that found a difference and corrected it", "checks",
                                        FigureCount::SinceStart};
inline constexpr FigureEntry kAll[] = {kExpected, kFound, kCorrected};
inline constexpr FigureTable kTable{"the brine building's books (soakingManager)", kAll};
}  // namespace brine_figures

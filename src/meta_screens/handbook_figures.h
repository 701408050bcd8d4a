#pragma once
// The handbook's figure: the entries owned in its three tabs.

#include "framework/ledger/figure_table.h"

namespace handbook_figures {
inline constexpr FigureEntry kHandbook{"handbook", "entries owned in the handbook's three tabs, as saved",
                                       "entries", FigureCount::Now};
inline constexpr FigureEntry kAll[] = {kHandbook};
inline constexpr FigureTable kTable{"the handbook (HandBookPanel)", kAll};
}  // namespace handbook_figures

#pragma once
// The New Factory's milk storage figure; its farms and trucks report under the milk stations' names.

#include "framework/ledger/figure_table.h"

namespace storage_figures {
inline constexpr FigureEntry kStorage{"goods.milk.storage", "milk in the New Factory's storage tank", "milk",
                                      FigureCount::Now};
inline constexpr FigureEntry kAll[] = {kStorage};
inline constexpr FigureTable kTable{"the New Factory's milk storage", kAll};
}  // namespace storage_figures

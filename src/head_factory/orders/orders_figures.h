#pragma once
// The order office's figures: the boxes on their way to the orders and the boxes sold.

#include "framework/ledger/figure_table.h"

namespace orders_figures {
inline constexpr FigureEntry kCarriers{"goods.boxes.carriers", "boxes the order trucks' carriers hold",
                                       "boxes", FigureCount::Now};
inline constexpr FigureEntry kSold{"flow.boxes.sold", "boxes delivered to orders", "boxes",
                                   FigureCount::SinceStart};
inline constexpr FigureEntry kAll[] = {kCarriers, kSold};
inline constexpr FigureTable kTable{"the order office", kAll};
}  // namespace orders_figures

#pragma once
// The order screen's figure: the orders completed in this world.

#include "framework/ledger/figure_table.h"

namespace order_figures {
inline constexpr FigureEntry kOrders{"orders", "orders completed in this world, as saved (\"OrderFinish\")",
                                     "orders", FigureCount::Now};
inline constexpr FigureEntry kAll[] = {kOrders};
inline constexpr FigureTable kTable{"the order screen (OrderPanel)", kAll};
}  // namespace order_figures

#pragma once
// The New Factory's ripening hall figures: ripening slots that finished and paid.

#include "framework/ledger/figure_table.h"

namespace ripening_hall_figures {
inline constexpr FigureEntry kRipened{"flow.slots.ripened", "ripening slots that finished ripening and paid",
                                      "slots", FigureCount::SinceStart};
inline constexpr FigureEntry kAll[] = {kRipened};
inline constexpr FigureTable kTable{"the New Factory's ripening hall", kAll};
}  // namespace ripening_hall_figures

/*
 * Declares the figures of the ripening stations and gathers them in one table. Two tell how many
 * pieces are in a place now, two are running totals since the start.
 */
#pragma once
// The ripening stations' figures: the pieces on the ripening shelves and on the forklifts.

#include "framework/ledger/figure_table.h"

namespace ripening_figures {
inline constexpr FigureEntry kShelves{"goods.pieces.ripening", "pieces on the ripening hall's shelves",
                                      "pieces", FigureCount::Now};
inline constexpr FigureEntry kForks{"goods.pieces.forks.<forklift>", "pieces on a ripening forklift's forks",
                                    "pieces", FigureCount::Now};
inline constexpr FigureEntry kLoaded{"flow.pieces.loaded.<forklift>", "pieces a ripening forklift loaded",
                                     "pieces", FigureCount::SinceStart};
inline constexpr FigureEntry kUnloaded{"flow.pieces.unloaded.<forklift>",
                                       "pieces a ripening forklift unloaded", "pieces",
                                       FigureCount::SinceStart};
// A new figure has to be listed here as well, because kTable is built from this array alone.
inline constexpr FigureEntry kAll[] = {kShelves, kForks, kLoaded, kUnloaded};
inline constexpr FigureTable kTable{"the ripening stations", kAll};
}  // namespace ripening_figures

/*
 * Describes the pressing figures as constant entries, each with a key, a description, a unit and a
 * way of counting, and gathers them in one table. The entries hold no values themselves.
 */
#pragma once
// The New Factory's pressing figures: pressings started, pieces cut, riding the conveyors, pressed and lost,
// what waits on the goods shelves and the transport cases standing in the pressing area's slots.

#include "framework/ledger/figure_table.h"

namespace pressing_figures {
// SinceStart marks a running total, while Now marks an amount present at the moment, such as the
// pieces on the conveyors.
inline constexpr FigureEntry kPressings{"flow.pressings.die",
                                        "pressings the die machines started and paid for", "pressings",
                                        FigureCount::SinceStart};
inline constexpr FigureEntry kCut{"flow.pressed.cut", "pieces the die lines' cutters cut", "pieces",
                                  FigureCount::SinceStart};
inline constexpr FigureEntry kConveyors{"goods.pressed.conveyors", "pieces riding the die lines' conveyors",
                                        "pieces", FigureCount::Now};
// Counted at the end of the line, unlike the cut pieces, which are counted at the cutter.
inline constexpr FigureEntry kPieces{"flow.pressed.pieces", "pieces that reached the end of the die lines",
                                     "pieces", FigureCount::SinceStart};
inline constexpr FigureEntry kOverflow{"flow.pressed.overflow",
                                       "pieces that found the end of a die line full and were lost", "pieces",
                                       FigureCount::SinceStart};
inline constexpr FigureEntry kShelf{"goods.pressed.shelves", "pressed pieces on the goods shelves", "pieces",
                                    FigureCount::Now};
// Full and empty cases are separate entries, so neither figure includes the other.
inline constexpr FigureEntry kFullCases{
    "goods.cases.full", "full transport cases in the pressing area's slots", "cases", FigureCount::Now};
inline constexpr FigureEntry kEmptyCases{
    "goods.cases.empty", "empty transport cases in the pressing area's slots", "cases", FigureCount::Now};
// The table is built from this array, so a new entry must be added here to be part of it.
inline constexpr FigureEntry kAll[] = {kPressings, kCut,   kConveyors, kPieces,
                                       kOverflow,  kShelf, kFullCases, kEmptyCases};
inline constexpr FigureTable kTable{"the New Factory's pressing", kAll};
}  // namespace pressing_figures

/*
 * Describes the packing line's figures as constant data: each entry pairs a key with a
 * description, a unit and whether it is a current amount or a running total since the start. The
 * entries do no counting themselves; kTable gathers them under one name.
 */
#pragma once
// The packing stations' figures: the pieces at the line's holders, the stacker's boxes and the box store.

#include "framework/ledger/figure_table.h"

namespace packing_figures {
// The part in angle brackets stands for the holder object's name, which each store adds to the
// key.
inline constexpr FigureEntry kHolder{"goods.pieces.<holder>", "pieces at a packing line holder, by its name",
                                     "pieces", FigureCount::Now};
inline constexpr FigureEntry kReceived{"flow.boxes.received", "boxes the stacker received from the line",
                                       "boxes", FigureCount::SinceStart};
inline constexpr FigureEntry kStacked{"flow.boxes.stacked", "boxes the stacker put into the box store",
                                      "boxes", FigureCount::SinceStart};
inline constexpr FigureEntry kStacker{"goods.boxes.stacker", "boxes the stacker received and has not stacked",
                                      "boxes", FigureCount::Now};
inline constexpr FigureEntry kStore{"goods.boxes.store", "boxes in the box store", "boxes", FigureCount::Now};
// A new entry has to be added here too, or kTable will not contain it.
inline constexpr FigureEntry kAll[] = {kHolder, kReceived, kStacked, kStacker, kStore};
inline constexpr FigureTable kTable{"the packing stations", kAll};
}  // namespace packing_figures

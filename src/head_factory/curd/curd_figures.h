/*
 * Defines each figure as a compile-time entry of key, description, unit and way of counting,
 * gathers the entries in kAll and passes that list to kTable under the group's name. The flow
 * figures accumulate since the start, while the goods figures give the present amount.
 */
#pragma once
// The curd stations' figures: the stirring lines' vats, the press lines and the lump rack stores.

#include "framework/ledger/figure_table.h"

namespace curd_figures {
inline constexpr FigureEntry kMilkDrawn{"flow.milk.drawn", "milk the stirring lines drew from the tank",
                                        "milk", FigureCount::SinceStart};
inline constexpr FigureEntry kLumpsDrawn{"flow.lumps.drawn", "lumps' worth of milk the stirring lines drew",
                                         "lumps", FigureCount::SinceStart};
// The part in angle brackets varies, here with the line number, so one entry covers three vats.
inline constexpr FigureEntry kVat{"goods.milk.vat<line>", "milk in a stirring line's vat (lines 1 to 3)",
                                  "milk", FigureCount::Now};
inline constexpr FigureEntry kPressed{"goods.lumps.press<line>", "lumps pressed and waiting at a press line",
                                      "lumps", FigureCount::Now};
inline constexpr FigureEntry kBatch{
    "goods.lumps.batch<line>", "lumps of a press line's batch still in the press", "lumps", FigureCount::Now};
inline constexpr FigureEntry kHands{"goods.lumps.hands", "lumps in the press porters' hands", "lumps",
                                    FigureCount::Now};
inline constexpr FigureEntry kRackLumps{"goods.lumps.<racks>", "lumps in a lump rack store, by its save tag",
                                        "lumps", FigureCount::Now};
inline constexpr FigureEntry kRacks{
    "goods.racks.<racks>", "racks shown at a lump rack store, by its save tag", "racks", FigureCount::Now};
// A new entry reaches kTable only when it is listed here too.
inline constexpr FigureEntry kAll[] = {kMilkDrawn, kLumpsDrawn, kVat,       kPressed,
                                       kBatch,     kHands,      kRackLumps, kRacks};
inline constexpr FigureTable kTable{"the curd stations", kAll};
}  // namespace curd_figures

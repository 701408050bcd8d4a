/*
 * Fixed descriptions of seven curd-processing figures, gathered into one named table. An entry
 * pairs an id with its meaning, its unit and a way of counting: SinceStart for running totals, Now
 * for what lies somewhere at the moment. The entries hold no values; kAll lists them and kTable
 * hands that list on under one title.
 */
#pragma once
// The New Factory's processing figures: what the mixing pools drew and paid, and where their lumps are.

#include "framework/ledger/figure_table.h"

namespace processing_figures {
inline constexpr FigureEntry kMilkMixed{"flow.milk.mixed", "milk the mixing pools drew from the storage tank",
                                        "milk", FigureCount::SinceStart};
inline constexpr FigureEntry kCycles{"flow.cycles.mixing", "mixing cycles the pools started and paid for",
                                     "cycles", FigureCount::SinceStart};
inline constexpr FigureEntry kCyclePay{"flow.money.mixing", "money the mixing pools paid for their cycles",
                                       "money", FigureCount::SinceStart};
inline constexpr FigureEntry kPools{"goods.curd.pools",
                                    "lumps lying in the mixing pools (an older pool's booked ones only)",
                                    "lumps", FigureCount::Now};
inline constexpr FigureEntry kPorters{"goods.curd.porters", "lumps in the milk porters' hands", "lumps",
                                      FigureCount::Now};
inline constexpr FigureEntry kCases{"goods.curd.cases", "lumps in the transport cases", "lumps",
                                    FigureCount::Now};
inline constexpr FigureEntry kShipped{"flow.lumps.shipped", "lumps that left in full cases with a forklift",
                                      "lumps", FigureCount::SinceStart};
// An entry defined above reaches kTable through this array, so a new figure has to be added here
// too.
inline constexpr FigureEntry kAll[] = {kMilkMixed, kCycles, kCyclePay, kPools, kPorters, kCases, kShipped};
inline constexpr FigureTable kTable{"the New Factory's processing", kAll};
}  // namespace processing_figures

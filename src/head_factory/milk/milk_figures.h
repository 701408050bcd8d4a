/*
 * Names the milk amounts that are counted, as compile-time constants, and gathers them in one
 * table. Each entry joins a key, a readable description, a unit and the way it is counted. Amounts
 * held at the moment have keys starting with goods. and use FigureCount::Now; amounts that moved
 * have keys starting with flow. and use FigureCount::SinceStart. No milk is counted here.
 */
#pragma once
// The milk stations' figures: the farms' stalls and tanks, the factory's tank and the milk trucks.

#include "framework/ledger/figure_table.h"

namespace milk_figures {
// As inline constants, the entries are one shared object each, however many source files include
// this header.
inline constexpr FigureEntry kFarm1{"goods.milk.farm1", "milk in the first farm's tank", "milk",
                                    FigureCount::Now};
inline constexpr FigureEntry kFarm2{"goods.milk.farm2", "milk in the second farm's tank", "milk",
                                    FigureCount::Now};
inline constexpr FigureEntry kTank{"goods.milk.tank", "milk in the factory's tank", "milk", FigureCount::Now};
inline constexpr FigureEntry kStalls{"goods.milk.stalls", "milk made and waiting in the milking stalls",
                                     "milk", FigureCount::Now};
inline constexpr FigureEntry kPoured{"flow.milk.poured", "milk the stalls poured into the farms' tanks",
                                     "milk", FigureCount::SinceStart};
inline constexpr FigureEntry kTrimmed{"flow.milk.trimmed", "milk trimmed off the tank to whole portions",
                                      "milk", FigureCount::SinceStart};
inline constexpr FigureEntry kCut{"flow.milk.cut", "milk cut off the tank above its capacity", "milk",
                                  FigureCount::SinceStart};
inline constexpr FigureEntry kTrucks{"goods.milk.trucks", "milk on board the milk trucks", "milk",
                                     FigureCount::Now};
inline constexpr FigureEntry kLoaded{"flow.milk.loaded", "milk the trucks loaded at the farms", "milk",
                                     FigureCount::SinceStart};
inline constexpr FigureEntry kDropped{"flow.milk.dropped", "milk dropped at a bay as a last unit", "milk",
                                      FigureCount::SinceStart};
// One sum for both kinds of delivery; MilkTruck_Full keeps its own share in pouredMilk.
inline constexpr FigureEntry kDelivered{"flow.milk.delivered",
                                        "milk the trucks and the full truck offer poured into the tank",
                                        "milk", FigureCount::SinceStart};
inline constexpr FigureEntry kRewardTruck{"goods.milk.reward_truck", "milk held by the full milk truck offer",
                                          "milk", FigureCount::Now};
// kTable is built from this list alone, so a new entry must be added here too, or the table does
// not contain it.
inline constexpr FigureEntry kAll[] = {kFarm1, kFarm2,  kTank,   kStalls,  kPoured,    kTrimmed,
                                       kCut,   kTrucks, kLoaded, kDropped, kDelivered, kRewardTruck};
inline constexpr FigureTable kTable{"the milk stations", kAll};
}  // namespace milk_figures

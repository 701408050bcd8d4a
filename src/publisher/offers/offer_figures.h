/*
 * Declares the ledger entries of the timed offers as compile-time constants and gathers them in
 * one table; the running values are not kept here. Each entry gives a key, a description, a unit
 * and a counting mode.
 */
#pragma once
// The timed offers' figures: what each offer gave since the scene started, and what its effects did.

#include "framework/ledger/figure_table.h"

namespace offer_figures {
inline constexpr FigureEntry kAccepted{"flow.offers.accepted.<offer>",
                                       "acceptances of a timed offer (speed_boost, milk_truck, order_skip, "
                                       "vip_cash)",
                                       "offers", FigureCount::SinceStart};
inline constexpr FigureEntry kSeconds{"flow.offers.seconds.<offer>", "effect seconds a timed offer granted",
                                      "s", FigureCount::SinceStart};
inline constexpr FigureEntry kCooldowns{"flow.offers.order_cooldowns", "order cooldowns the order skip ended",
                                        "cooldowns", FigureCount::SinceStart};
inline constexpr FigureEntry kMilk{"flow.milk.offer_trucks", "milk the milk offer's trucks poured", "milk",
                                   FigureCount::SinceStart};
// kTable is built from this array, so an entry declared above but not listed here would be absent
// from the table.
inline constexpr FigureEntry kAll[] = {kAccepted, kSeconds, kCooldowns, kMilk};
inline constexpr FigureTable kTable{"the timed offers (AdsCtrl)", kAll};
}  // namespace offer_figures

/*
 * Describes the wallet's figures as compile-time entries and gathers them in one table. The
 * amounts held and the star level are counted as they stand now, income and channel changes per
 * minute.
 */
#pragma once
// The wallet's figures: what the player holds, the star, the income, and every change by channel.

#include "framework/ledger/figure_table.h"

namespace wallet_figures {
inline constexpr FigureEntry kMoney{"money", "money in the wallet", "money", FigureCount::Now};
inline constexpr FigureEntry kCoins{"coins", "coins in the wallet", "coins", FigureCount::Now};
inline constexpr FigureEntry kDiamonds{"diamonds", "diamonds in the wallet", "diamonds", FigureCount::Now};
inline constexpr FigureEntry kStar{"star", "the factory's star level", "level", FigureCount::Now};
inline constexpr FigureEntry kIncome{"income", "the stations' income at their current levels", "money",
                                     FigureCount::PerMinute};
// One entry stands for a whole family of figures, with a channel and a currency in place of the
// two placeholders.
inline constexpr FigureEntry kPaid{"pay.<channel>.<currency>",
                                   "the wallet's change by channel (earned +, paid -), lower case",
                                   "currency", FigureCount::PerMinute};
// A new entry must be added here as well, or kTable does not contain it.
inline constexpr FigureEntry kAll[] = {kMoney, kCoins, kDiamonds, kStar, kIncome, kPaid};
inline constexpr FigureTable kTable{"the wallet (MainMgr)", kAll};
}  // namespace wallet_figures

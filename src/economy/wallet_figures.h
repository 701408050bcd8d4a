#pragma once
// The wallet's figures: what the player holds, the star, the income, and every change by channel.

#include "framework/ledger/figure_table.h"

namespace wallet_figures {
inline constexpr FigureSpec kMoney{"money", "money in the wallet", "money", FigureCount::Now};
inline constexpr FigureSpec kCoins{"coins", "coins in the wallet", "coins", FigureCount::Now};
inline constexpr FigureSpec kDiamonds{"diamonds", "diamonds in the wallet", "diamonds", FigureCount::Now};
inline constexpr FigureSpec kStar{"star", "the factory's star level", "level", FigureCount::Now};
inline constexpr FigureSpec kIncome{"income", "the stations' income at their current levels", "money",
                                    FigureCount::PerMinute};
inline constexpr FigureSpec kPaid{"pay.<channel>.<currency>",
                                  "the wallet's change by channel (earned +, paid -), lower case", "currency",
                                  FigureCount::PerMinute};
inline constexpr FigureSpec kAll[] = {kMoney, kCoins, kDiamonds, kStar, kIncome, kPaid};
inline constexpr FigureTable kTable{"the wallet (MainMgr)", kAll};
}  // namespace wallet_figures

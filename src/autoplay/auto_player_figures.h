#pragma once
// The patient player's figures: what it has done since it started, and its last decision.

#include "framework/ledger/figure_table.h"

namespace auto_player_figures {
inline constexpr FigureSpec kRewards{"autoplay.rewards", "waiting rewards and finished tasks taken",
                                     "rewards", FigureCount::SinceStart};
inline constexpr FigureSpec kUnlocks{"autoplay.unlocks", "unlocks bought", "unlocks",
                                     FigureCount::SinceStart};
inline constexpr FigureSpec kUnitLevels{"autoplay.unit_levels", "unit levels bought", "levels",
                                        FigureCount::SinceStart};
inline constexpr FigureSpec kBuildingLevels{"autoplay.building_levels", "building levels bought", "levels",
                                            FigureCount::SinceStart};
inline constexpr FigureSpec kManagers{"autoplay.managers", "manager levels bought", "levels",
                                      FigureCount::SinceStart};
inline constexpr FigureSpec kRefused{"autoplay.refused", "taps after which nothing happened", "taps",
                                     FigureCount::SinceStart};
inline constexpr FigureSpec kTutorialSteps{
    "autoplay.tutorial_steps", "tutorial and novice guide steps followed", "steps", FigureCount::SinceStart};
inline constexpr FigureSpec kOrders{"autoplay.orders", "customer orders accepted and claimed", "taps",
                                    FigureCount::SinceStart};
inline constexpr FigureSpec kWakeUps{"autoplay.wake_ups", "lazy milk trucks woken", "taps",
                                     FigureCount::SinceStart};
inline constexpr FigureSpec kOffers{"autoplay.offers", "timed offers of the display accepted", "taps",
                                    FigureCount::SinceStart};
inline constexpr FigureSpec kWorkshop{
    "autoplay.workshop", "food workshop steps: bought, built, cheese orders, food orders cooked and claimed",
    "taps", FigureCount::SinceStart};
inline constexpr FigureSpec kEvents{"autoplay.events", "trips to the New Factory and event collections",
                                    "taps", FigureCount::SinceStart};
inline constexpr FigureSpec kLast{"autoplay.last", "the last decision, or the refused tap", "text",
                                  FigureCount::Now};
inline constexpr FigureSpec kAll[] = {kRewards,  kUnlocks,       kUnitLevels, kBuildingLevels, kManagers,
                                      kRefused,  kTutorialSteps, kOrders,     kWakeUps,        kOffers,
                                      kWorkshop, kEvents,        kLast};
inline constexpr FigureTable kTable{"the patient player (AutoPlayer)", kAll};
}  // namespace auto_player_figures

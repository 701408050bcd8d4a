/*
 * Declares, as compile-time constants, what the player's counts and its last decision are called
 * and how they are to be read. An entry joins a dotted ledger name to a description, a unit and a
 * way of counting: the tallies run since the start, while the last decision is text that stands
 * for the present moment. The entries flow into one array and the array into the table, which
 * carries the player's title. No value is kept here, just the descriptions.
 */
#pragma once
// The patient player's figures: what it has done since it started, and its last decision.

#include "framework/ledger/figure_table.h"

namespace auto_player_figures {
// Tally::rewards, the counter of the same name, also takes in cheese notes, town hall and handbook
// milestones, and handbook entries read.
inline constexpr FigureEntry kRewards{"autoplay.rewards", "waiting rewards and finished tasks taken",
                                      "rewards", FigureCount::SinceStart};
inline constexpr FigureEntry kUnlocks{"autoplay.unlocks", "unlocks bought", "unlocks",
                                      FigureCount::SinceStart};
inline constexpr FigureEntry kUnitLevels{"autoplay.unit_levels", "unit levels bought", "levels",
                                         FigureCount::SinceStart};
inline constexpr FigureEntry kBuildingLevels{"autoplay.building_levels", "building levels bought", "levels",
                                             FigureCount::SinceStart};
inline constexpr FigureEntry kManagers{"autoplay.managers", "manager levels bought", "levels",
                                       FigureCount::SinceStart};
inline constexpr FigureEntry kRefused{"autoplay.refused", "taps after which nothing happened", "taps",
                                      FigureCount::SinceStart};
// FollowGuide adds to Tally::tutorialSteps when a tap has moved the guide's index, not for each
// tap it makes.
inline constexpr FigureEntry kTutorialSteps{
    "autoplay.tutorial_steps", "tutorial and novice guide steps followed", "steps", FigureCount::SinceStart};
inline constexpr FigureEntry kOrders{"autoplay.orders", "customer orders accepted and claimed", "taps",
                                     FigureCount::SinceStart};
inline constexpr FigureEntry kWakeUps{"autoplay.wake_ups", "lazy milk trucks woken", "taps",
                                      FigureCount::SinceStart};
inline constexpr FigureEntry kOffers{"autoplay.offers", "timed offers of the display accepted", "taps",
                                     FigureCount::SinceStart};
inline constexpr FigureEntry kWorkshop{
    "autoplay.workshop", "food workshop steps: bought, built, cheese orders, food orders cooked and claimed",
    "taps", FigureCount::SinceStart};
inline constexpr FigureEntry kEvents{"autoplay.events",
                                     "trips to the New Factory and back, and event collections", "taps",
                                     FigureCount::SinceStart};
inline constexpr FigureEntry kLast{"autoplay.last", "the last decision, or the refused tap", "text",
                                   FigureCount::Now};
// Holds copies of the entries above, so a new figure must be listed here as well to reach kTable.
inline constexpr FigureEntry kAll[] = {kRewards,  kUnlocks,       kUnitLevels, kBuildingLevels, kManagers,
                                       kRefused,  kTutorialSteps, kOrders,     kWakeUps,        kOffers,
                                       kWorkshop, kEvents,        kLast};
inline constexpr FigureTable kTable{"the patient player (AutoPlayer)", kAll};
}  // namespace auto_player_figures

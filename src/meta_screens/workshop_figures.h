#pragma once
// The food workshop's figures: its cheese store, the boxes its cheese order takes from the factory's box
// store and hands over, and the food orders completed.

#include "framework/ledger/figure_table.h"

namespace workshop_figures {
inline constexpr FigureEntry kCheese{"goods.cheese.workshop", "cheese in the food workshop's cheese store",
                                     "boxes", FigureCount::Now};
inline constexpr FigureEntry kInOrder{"goods.boxes.workshop_order",
                                      "boxes the workshop's cheese order took and has not handed over yet",
                                      "boxes", FigureCount::Now};
inline constexpr FigureEntry kTaken{"flow.boxes.workshop",
                                    "boxes the workshop's cheese order took from the box store", "boxes",
                                    FigureCount::SinceStart};
inline constexpr FigureEntry kDelivered{"flow.cheese.workshop",
                                        "cheese the workshop's cheese order put into the workshop's store",
                                        "boxes", FigureCount::SinceStart};
inline constexpr FigureEntry kFoodOrders{
    "food_orders", "food orders completed in this world, as saved (\"st_food_order_complete_\")", "orders",
    FigureCount::Now};
inline constexpr FigureEntry kAll[] = {kCheese, kInOrder, kTaken, kDelivered, kFoodOrders};
inline constexpr FigureTable kTable{"the food workshop (FoodWorkshopPanel)", kAll};
}  // namespace workshop_figures

/*
 * Builds the food workshop's id lookups and sums a recipe's needs per stage. Kept gives the total
 * over all stages and remembers it in the row, while UpTo adds up the stages anew at each call.
 */
#include "framework/config/food_workshop_config.h"

#include <algorithm>
#include <numeric>

#include "framework/config/config_json_read.h"

int FoodData::Kept(int& kept, const std::vector<int>& perStage) {
    // A negative value marks a sum not computed yet; an empty list gives 0, which is kept as well.
    // Later changes to the list do not reach a kept sum.
    if (kept < 0) kept = std::accumulate(perStage.begin(), perStage.end(), 0);
    return kept;
}

int FoodData::UpTo(const std::vector<int>& perStage, int stage) {
    if (stage < 0) return 0;
    // 1LL widens the addition so that the largest int cannot overflow. With {3, 5, 4}, stage 1
    // takes min(2, 3) = 2 entries and gives 8; stage 7 takes all 3 and gives 12.
    const auto end = perStage.begin() + std::min<std::ptrdiff_t>(stage + 1LL, std::ssize(perStage));
    return std::accumulate(perStage.begin(), end, 0);
}

// The lookups point into the row vectors, so run this after they are filled and again if they
// change.
void FoodWorkshopConfig::Init() {
    dicFoods.clear();
    for (FoodData& row : foods) dicFoods[row.id] = &row;
    dicFoodCustomers.clear();
    for (FoodCustomer& row : foodCustomers) dicFoodCustomers[row.id] = &row;
    dicFoodOrders.clear();
    for (FoodOrder& row : foodOrders) dicFoodOrders[row.id] = &row;
    dicFoodUnlockLimits.clear();
    for (FoodUnlockLimit& row : foodUnlockLimits) dicFoodUnlockLimits[row.id] = &row;
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(FoodData, id, foodName, foodIcon, foodStar, unlockLimit, needMinutes, needCheese,
                needSideDishes, needSeasoning, rAchievement, rExp)
ENG_JSON_DEFINE(FoodCustomer, id, name, icon, lines, relationId)
ENG_JSON_DEFINE(FoodOrder, id, customerId, foodId, rewardMul, rDiamond, rMoney)
ENG_JSON_DEFINE(FoodUnlockLimit, id, limitType, limitValue, limitDec)
ENG_JSON_DEFINE(FoodWorkshopConfig, maxCheese, maxSideDishes, maxSeasoning, switchResMaxSideDish,
                switchResMaxSeasoning, skipSecond, skipDiamond, normalMinRes, normalMaxRes, superMinRes,
                superMaxRes, switchOtherResCount, directors, foods, foodCustomers, foodOrders,
                foodUnlockLimits, orderOnly)

#pragma once
// "GameData/foodWorkshopConfig": the food workshop's stores, skip prices, ingredient rewards, managers,
// recipes, customers, food orders and recipe unlock conditions. Arrays by the storage manager's level are
// read at the level of manager 301, clamped to the array. Init builds the id lookups (a later row of an id
// replaces an earlier one); a lookup of an id that is not there is null.

#include <string>
#include <vector>

#include "framework/config/config_json.h"
#include "framework/config/director_tables.h"
#include "framework/config/row_index.h"

// A recipe: id n (from 1) is also the workshop building's dish model n - 1.
struct FoodData {
    int id = 0;
    std::string foodName;
    std::string foodIcon;
    int foodStar = 0;
    // Id of an unlock row; 0: always open.
    int unlockLimit = 0;
    // Per stage; the stage count is the length of needMinutes.
    std::vector<int> needMinutes;
    std::vector<int> needCheese;
    std::vector<int> needSideDishes;
    std::vector<int> needSeasoning;
    int rAchievement = 0;
    int rExp = 0;
    // Set by the workshop screen once the recipe's condition is met; not in the file.
    bool isUnlock = false;

    int GetMaxStage() const { return static_cast<int>(needMinutes.size()); }
    // Sums over all stages, computed on first use and kept.
    int GetAllMinutes() const { return Kept(m_iAllMinutes, needMinutes); }
    int GetAllCheese() const { return Kept(m_iAllCheese, needCheese); }
    int GetAllSideDishes() const { return Kept(m_iAllSideDishes, needSideDishes); }
    int GetAllSeasoning() const { return Kept(m_iAllSeasoning, needSeasoning); }
    // Sums over stages 0 to `stage`: 0 below stage 0, every stage past the last.
    int GetAllStageCheese(int stage) const { return UpTo(needCheese, stage); }
    int GetAllStageSideDishes(int stage) const { return UpTo(needSideDishes, stage); }
    int GetAllStageSeasoning(int stage) const { return UpTo(needSeasoning, stage); }

private:
    // -1: not computed yet.
    mutable int m_iAllMinutes = -1;
    mutable int m_iAllCheese = -1;
    mutable int m_iAllSideDishes = -1;
    mutable int m_iAllSeasoning = -1;

    static int Kept(int& kept, const std::vector<int>& perStage);
    static int UpTo(const std::vector<int>& perStage, int stage);
};
ENG_JSON_DECLARE(FoodData);

struct FoodCustomer {
    int id = 0;
    // Never shown.
    std::string name;
    // The portrait sprite, also with the prefix "customer_Head_".
    std::string icon;
    // Language key of the customer's line.
    std::string lines;
    // A handbook entry that must be unlocked before the customer is offered; 0 or less: none.
    int relationId = 0;
};
ENG_JSON_DECLARE(FoodCustomer);

struct FoodOrder {
    int id = 0;
    // Replaced at offer time by a random eligible customer.
    int customerId = 1;
    int foodId = 0;
    // Multiplier of the money reward.
    float rewardMul = 1.0f;
    float rDiamond = 0.0f;
    float rMoney = 0.0f;
};
ENG_JSON_DECLARE(FoodOrder);

struct FoodUnlockLimit {
    int id = 0;
    // "Star" (the star rating) or "FoodOrder" (completed food orders); any other kind counts as 0.
    std::string limitType;
    int limitValue = 0;
    // Format of the locked hint; {0} takes "{0} [{1}/{2}]".
    std::string limitDec;
};
ENG_JSON_DECLARE(FoodUnlockLimit);

struct FoodWorkshopConfig {
    static constexpr const char* kPath = "GameData/foodWorkshopConfig";

    std::vector<int> maxCheese;
    std::vector<int> maxSideDishes;
    std::vector<int> maxSeasoning;
    std::vector<int> switchResMaxSideDish;
    std::vector<int> switchResMaxSeasoning;
    // Seconds of cooking one skip adds.
    float skipSecond = 0.0f;
    // Diamonds per started minute of cooking left.
    int skipDiamond = 0;
    int normalMinRes = 0;
    int normalMaxRes = 0;
    int superMinRes = 0;
    int superMaxRes = 0;
    int switchOtherResCount = 0;
    DirectorUIConfig directors;
    std::vector<FoodData> foods;
    std::vector<FoodCustomer> foodCustomers;
    std::vector<FoodOrder> foodOrders;
    std::vector<FoodUnlockLimit> foodUnlockLimits;
    // Food order ids of which at most one is offered at a time.
    std::vector<int> orderOnly;

    RowIndex<int, FoodData> dicFoods;
    RowIndex<int, FoodCustomer> dicFoodCustomers;
    RowIndex<int, FoodOrder> dicFoodOrders;
    RowIndex<int, FoodUnlockLimit> dicFoodUnlockLimits;

    void Init();
    FoodData* GetFood(int id) const { return dicFoods.Find(id); }
    FoodCustomer* GetCustomer(int id) const { return dicFoodCustomers.Find(id); }
    FoodOrder* GetOrder(int id) const { return dicFoodOrders.Find(id); }
    FoodUnlockLimit* GetUnlockLimit(int id) const { return dicFoodUnlockLimits.Find(id); }
};
ENG_JSON_DECLARE(FoodWorkshopConfig);

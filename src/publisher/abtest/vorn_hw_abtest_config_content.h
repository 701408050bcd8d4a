#pragma once
// The remote A/B switches as the plugin hands them over and as they are saved. Each is 0 by default and takes
// effect only when above 0.

#include "engine/platform/json.h"

struct VornHwAbtestConfigContent {
    int building_upgrade = 0;
    int mission_collection = 0;
    int chest_manager = 0;
    int manager_diamond = 0;
    int order_reward = 0;
    int income = 0;
    int a_money_ret = 0;
    int a_money_not = 0;
    int a_money = 0;
    int a_milk_ret = 0;
    int a_milk_not = 0;
    int a_milk = 0;
    int a_order_ret = 0;
    int a_order_not = 0;
    int a_order = 0;
    int a_speedfast_ret = 0;
    int a_speedfast_not = 0;
    int a_speedfast = 0;
    int vip_money_reward = 0;
    int event_open_time = 0;
    int task_list_reward = 0;
    int lvup_ads = 0;
    int review_pop = 0;

    friend bool operator==(const VornHwAbtestConfigContent&, const VornHwAbtestConfigContent&) = default;
};
ENG_JSON_RECORD(VornHwAbtestConfigContent, building_upgrade, mission_collection, chest_manager,
                manager_diamond, order_reward, income, a_money_ret, a_money_not, a_money, a_milk_ret,
                a_milk_not, a_milk, a_order_ret, a_order_not, a_order, a_speedfast_ret, a_speedfast_not,
                a_speedfast, vip_money_reward, event_open_time, task_list_reward, lvup_ads, review_pop)

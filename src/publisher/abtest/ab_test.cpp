/*
 * Turns a set of remote switch values into changes to the loaded GameData and to a few live
 * services. Content comes in fresh through InitContent, which stores it before use, or from the
 * preference store through Init. Both lead to UpdateABTestValue, which needs the flag at 1, a
 * MainMgr and loaded data. Switches that assign a fixed value can be repeated with the same
 * result, but order rewards are multiplied, so g_orderOriginals keeps their loaded values and
 * RestoreOrderRewards has to run before ApplyOrderFactor.
 */
#include "publisher/abtest/ab_test.h"

#include <cmath>
#include <vector>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/culture.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/config/chest_tables.h"
#include "framework/config/game_data.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "screens/upgrade_panel.h"
#include "screens/user_review_panel.h"

namespace {

// The reward-offer rows of the configuration's adsmessage table (row r is entry r - 1).
constexpr int kRowSpeedFast = 1;
constexpr int kRowMilk = 2;
constexpr int kRowOrder = 3;
constexpr int kRowVipCash = 4;

// What the game can use: an offer cooldown of a second up to a day, a task-list reward up to this value.
constexpr int kMaxCooldownSeconds = 24 * 60 * 60;
constexpr int kMaxTaskListReward = 100000;

void Plain(const std::string& text) {
    eng::Log::Info(text);
}

// A switch whose value is above 0 but leaves everything as it was is logged as that, not as applied.
void Unchanged(const char* name, int value, const std::string& why) {
    Plain("ABTest:: " + std::string(name) + " " + std::to_string(value) + " changes nothing (" + why + ")");
}

std::string FactorText(float factor) {
    return eng::FormatDouble(static_cast<double>(factor));
}

// Both ends are allowed: with 1 to 86400, 86400 passes while 86401 is logged and refused. Callers
// test for 0 beforehand, otherwise an absent switch would be logged as rejected.
bool InRange(const char* name, int value, int low, int high) {
    if (value >= low && value <= high) return true;
    eng::Log::Warning("ABTest:: rejected " + std::string(name) + " " + std::to_string(value) + " (allowed " +
                      std::to_string(low) + " to " + std::to_string(high) + ")");
    return false;
}

// A value without a case, such as 4, gives the neutral 1.0. Callers assign the result instead of
// multiplying by it, so running them again does not compound.
float Step3Factor(int v) {
    switch (v) {
        case 1:
            return 1.5f;
        case 2:
            return 2.0f;
        case 3:
            return 3.0f;
        default:
            return 1.0f;
    }
}

// The order rewards as the configuration was loaded, so that a second application starts from them again
// instead of multiplying what the first one left.
struct OrderOriginals {
    // Only compared as an address to tell which configuration the values were taken from; it is
    // never dereferenced.
    const GameData* root = nullptr;
    struct Order {
        float rewardMul = 1.0f;
        std::vector<int> values;
    };
    std::vector<Order> orders;  // the fixed order first, then the selectable ones
};

OrderOriginals g_orderOriginals;

// The pointers lead into gd itself, so they hold only until selectedOrder.orders is resized. Index
// 0 is the fixed order, the same sequence in which OrderOriginals::orders is filled; the two are
// paired by index.
std::vector<OrderData*> OrdersOf(GameData& gd) {
    std::vector<OrderData*> orders{&gd.fixedOrder.order};
    for (OrderData& order : gd.selectedOrder.orders) orders.push_back(&order);
    return orders;
}

// Compares the shape only, not the values: the same number of orders and the same number of
// rewards in each. RestoreOrderRewards relies on this when it indexes both lists side by side.
bool Matches(const OrderOriginals& originals, const std::vector<OrderData*>& orders) {
    if (originals.orders.size() != orders.size()) return false;
    for (std::size_t i = 0; i < orders.size(); ++i)
        if (originals.orders[i].values.size() != orders[i]->rewards.size()) return false;
    return true;
}

// Puts the loaded order rewards back (taking them first when this root has not been seen).
void RestoreOrderRewards(GameData& gd) {
    std::vector<OrderData*> orders = OrdersOf(gd);
    if (g_orderOriginals.root != &gd || !Matches(g_orderOriginals, orders)) {
        g_orderOriginals = {};
        g_orderOriginals.root = &gd;
        for (OrderData* order : orders) {
            OrderOriginals::Order saved{order->rewardMul, {}};
            for (const ResGetData& reward : order->rewards) saved.values.push_back(reward.value);
            g_orderOriginals.orders.push_back(std::move(saved));
        }
        // The values just saved are the ones in place, so there is nothing to write back.
        return;
    }
    for (std::size_t i = 0; i < orders.size(); ++i) {
        orders[i]->rewardMul = g_orderOriginals.orders[i].rewardMul;
        for (std::size_t j = 0; j < orders[i]->rewards.size(); ++j)
            orders[i]->rewards[j].value = g_orderOriginals.orders[i].values[j];
    }
}

// Scales whatever is in place, so it must follow RestoreOrderRewards: applying 1.5 twice would
// leave 2.25. With factor 0.5 a reward of 5 becomes 2.5 and rounds to 2, while 7 becomes 3.5 and
// rounds to 4.
void ApplyOrderFactor(GameData& gd, float factor) {
    for (OrderData* order : OrdersOf(gd)) {
        order->rewardMul *= factor;
        for (ResGetData& reward : order->rewards) {
            // Half to even, in single precision; 1.5 times a large reward leaves the int range and is held
            // at its end rather than wrapping to a negative reward.
            reward.value = eng::SaturateToInt(std::nearbyint(factor * static_cast<float>(reward.value)));
        }
    }
}

// Rows count from 1. An empty table gives null without a log line, whereas a row beyond a filled
// table, such as row 4 of 3, is warned about. The test for row < 1 comes before the cast, which
// would turn a negative row into a huge index.
ADSMessage* AdsRow(GameData& gd, int row) {
    if (gd.adsmessage.empty()) return nullptr;
    if (row < 1 || static_cast<std::size_t>(row) > gd.adsmessage.size()) {
        eng::Log::Warning("ABTest:: the offer table has no row " + std::to_string(row));
        return nullptr;
    }
    return &gd.adsmessage[static_cast<std::size_t>(row - 1)];
}

// The two cooldowns and the lock are independent, so one rejected value does not hold back the
// others. A negative cooldown is logged as rejected, but a lock of 0 or below is passed over
// silently.
void ApplyOfferRow(GameData& gd, int row, const char* retName, int ret, const char* notName, int notAds,
                   int lock) {
    const std::string tag = std::to_string(row);
    // 0 is the absent switch; below it, as above the bound, the value is logged as rejected.
    if (ret != 0 && InRange(retName, ret, 1, kMaxCooldownSeconds)) {
        if (ADSMessage* message = AdsRow(gd, row)) message->ResurrectionTime = ret;
        Plain("ABTest:: Adsmessage_ResurrectionTime " + tag + "_" + std::to_string(ret));
    }
    if (notAds != 0 && InRange(notName, notAds, 1, kMaxCooldownSeconds)) {
        if (ADSMessage* message = AdsRow(gd, row)) message->noAdsResurrectionTime = notAds;
        Plain("ABTest:: Adsmessage_NoAdsResurrectionTime " + tag + "_" + std::to_string(notAds));
    }
    if (lock > 0) {
        if (ADSMessage* message = AdsRow(gd, row)) message->openAds = false;
        Plain("ABTest:: Adsmessage_Lock " + tag);
    }
}

}  // namespace

void ABTest::Awake() {
    eng::KeepAcrossLoads(gameObject());
}

// Saving and setting the flag come before UpdateABTestValue, which checks the flag and, when no
// data is loaded yet, leaves the work to a load that reads the saved text. Missing content returns
// early and leaves the earlier content and flag as they were.
void ABTest::InitContent(const std::optional<VornHwAbtestConfigContent>& content) {
    if (!content) {
        eng::Log::Error("configContent 内容为空!!");
        return;
    }
    ABTest* self = Instance();
    if (!self) return;
    self->configContent = *content;
    eng::PlayerPrefs::SetString(ABTEST_DATA, eng::Json::Write(*content));
    eng::PlayerPrefs::SetInt(ABTEST, 1);
    UpdateABTestValue();
    eng::Log::Warning("Vorn::AbTest 设置成功！！");
}

// configContent is filled even while the flag is 0; only applying it depends on the flag. When no
// content could be read, it falls back to the defaults with every switch at 0 and nothing is
// applied.
void ABTest::Init() {
    ABTest* self = Instance();
    if (!self) return;
    // A fresh configuration root: its values are the originals.
    g_orderOriginals = {};
    const std::string text = eng::PlayerPrefs::GetString(ABTEST_DATA, "");
    std::optional<VornHwAbtestConfigContent> content;
    if (!text.empty()) content = eng::Json::Read<VornHwAbtestConfigContent>(text, ABTEST_DATA);
    self->configContent = content.value_or(VornHwAbtestConfigContent{});
    if (IsAbTest() && content) UpdateABTestValue();
}

bool ABTest::IsAbTest() {
    return eng::PlayerPrefs::GetInt(ABTEST, 0) == 1;
}

// Touches only the stored flag: changes already made to the running world stay in place.
void ABTest::ClearAbTest() {
    eng::PlayerPrefs::SetInt(ABTEST, 0);
}

void ABTest::UpdateABTestValue() {
    if (!IsAbTest() || !MainMgr::Instance()) return;
    // Nothing loaded yet: the load applies the stored content itself, once.
    if (!DataMgr::IsLoaded()) {
        DataMgr::gd();
        return;
    }
    ABTest* self = Instance();
    GameData* gd = DataMgr::gd();
    if (!self || !gd) return;
    // A copy, so the switches stay the same through the whole pass even if configContent is
    // replaced meanwhile.
    const VornHwAbtestConfigContent c = self->configContent;

    if (c.building_upgrade > 0) {
        const float coinBase = Step3Factor(c.building_upgrade);
        int changed = 0;
        for (auto& [areaId, area] : gd->dicBAreaConfigs) {
            if (!area) continue;
            for (BuildingTable& table : area->buildingUpgradeTables) {
                // The count only decides which log line is written. Exact comparison is enough,
                // because a value set by an earlier pass is the very constant Step3Factor returns.
                changed += table.coinBase != coinBase ? 1 : 0;
                table.coinBase = coinBase;
            }
        }
        if (changed > 0)
            Plain("ABTest:: building_upgrade " + std::to_string(c.building_upgrade));
        else
            Unchanged("building_upgrade", c.building_upgrade, "coinBase stays " + FactorText(coinBase));
    }
    if (c.mission_collection > 0) {
        const float base = Step3Factor(c.mission_collection);
        MissionMgr* missions = MissionMgr::Instance();
        if (missions && missions->municipalMissionBase != base) {
            missions->municipalMissionBase = base;
            Plain("ABTest:: mission_collection " + std::to_string(c.mission_collection));
        } else {
            Unchanged(
                "mission_collection", c.mission_collection,
                missions ? "municipalMissionBase stays " + FactorText(base) : std::string("no missions"));
        }
    }
    // Only the value 1 acts here and for manager_diamond; 2 is ignored, unlike the switches that
    // test for above 0. If the replacement table cannot be read, the loaded chests stay.
    if (c.chest_manager == 1) {
        std::optional<ABTestChest> table = DataMgr::ReadObject<ABTestChest>("GameData/ABTest/chest_abtest");
        if (!table) {
            eng::Log::Error("宝箱初始化ABTest失败!!");
        } else {
            gd->ReplaceChests(std::move(table->chests));
            Plain("ABTest:: chest_manager " + std::to_string(c.chest_manager));
        }
    }
    if (c.manager_diamond == 1) {
        gd->diamondsValue.rareCard = 38;
        gd->diamondsValue.epicCard = 113;
        Plain("ABTest:: manager_diamond " + std::to_string(c.manager_diamond));
    }
    if (c.income > 0) {
        gd->ReplaceData_Process_Income(c.income);
        Plain("ABTest:: Process_Income " + std::to_string(c.income));
    }
    // Runs even when order_reward is 0, so content that drops the switch also undoes it: a reward
    // of 100 halved to 50 by an earlier pass is back at 100 here.
    RestoreOrderRewards(*gd);
    if (c.order_reward > 0) {
        // 1 halves the rewards, 2 raises them by half, and 3 or more gives factor 1, which is only
        // logged because the restore above has already left the loaded values in place.
        const float factor = c.order_reward == 1 ? 0.5f : c.order_reward == 2 ? 1.5f : 1.0f;
        if (factor != 1.0f) {
            ApplyOrderFactor(*gd, factor);
            Plain("ABTest:: order_reward " + std::to_string(c.order_reward));
        } else {
            Unchanged("order_reward", c.order_reward, "factor 1");
        }
    }
    ApplyOfferRow(*gd, kRowVipCash, "a_money_ret", c.a_money_ret, "a_money_not", c.a_money_not, c.a_money);
    ApplyOfferRow(*gd, kRowMilk, "a_milk_ret", c.a_milk_ret, "a_milk_not", c.a_milk_not, c.a_milk);
    ApplyOfferRow(*gd, kRowOrder, "a_order_ret", c.a_order_ret, "a_order_not", c.a_order_not, c.a_order);
    ApplyOfferRow(*gd, kRowSpeedFast, "a_speedfast_ret", c.a_speedfast_ret, "a_speedfast_not",
                  c.a_speedfast_not, c.a_speedfast);
    if (c.vip_money_reward > 0) {
        gd->ReplaceData_Ads_Money_Reward(c.vip_money_reward);
        Plain("ABTest:: Ads_Money_Reward " + std::to_string(c.vip_money_reward));
    }
    if (c.event_open_time > 0) {
        // The delay is three times the current frame's duration, so the event goes out roughly
        // three frames later rather than in the middle of this pass. The callback captures nothing
        // and looks up LogicNodeMgr when it fires, as the instance may be gone by then. The
        // switch's number is not passed on.
        Timer::DelayTimer(3.0f * eng::Time::deltaTime(), [] {
            if (LogicNodeMgr* root = LogicNodeMgr::Instance())
                root->SendEventNow(GameEventKey::InitLimitedActivityTime, EventParams());
        });
        Plain("ABTest:: Event_Open_Time " + std::to_string(c.event_open_time));
    }
    // Tested against 0 rather than for above 0, so that a negative value is logged as rejected.
    // The accepted range converts to float exactly.
    if (c.task_list_reward != 0 && InRange("task_list_reward", c.task_list_reward, 1, kMaxTaskListReward)) {
        if (MissionMgr* missions = MissionMgr::Instance())
            missions->batchMissionRewardValue = static_cast<float>(c.task_list_reward);
        Plain("ABTest:: Task_List_Reward " + std::to_string(c.task_list_reward));
    }
    // This switch and the next set a flag on a panel instance; without that instance there is
    // nothing to set, and neither writes a log line.
    if (c.lvup_ads > 0) {
        if (UpgradePanel* panel = UpgradePanel::Instance()) panel->m_bIsAdsAutoClick = true;
    }
    if (c.review_pop > 0) {
        if (UserReviewPanel* panel = UserReviewPanel::Instance()) panel->missionCompleteUse = true;
    }
}

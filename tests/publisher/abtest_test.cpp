/*
 * Checks how A/B switches travel from the publisher plugin into the loaded game configuration. The
 * fixture writes a small configuration to a temporary resource root, and the first gd() access
 * loads it. Switches then arrive either through the MyVornHwSDK callback path or straight through
 * ABTest::InitContent, and the tests read the results from GameData, MainMgr, MissionMgr, two
 * screens, the player prefs and the log. Configuration, prefs and managers are process-wide state,
 * so a test that wants untouched values has to reset them before loading again, and main may be
 * read only after EnterWorld.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/resources.h"
#include "framework/boot/load_test.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"
#include "publisher/abtest/ab_test.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"
#include "publisher_fixture.h"
#include "screens/upgrade_panel.h"
#include "screens/user_review_panel.h"

namespace {

// The entries of adsmessage sit at index AdsID - 1, and their times all differ, so a switch that
// hits the wrong entry or the wrong field shows up. The order rewards are odd on purpose of
// rounding: a factor of 0.5 or 1.5 on 3 and 5 always lands on a half.
constexpr const char* kRoot = R"({
  "adsmessage": [{"AdsID": 1, "ResurrectionTime": 100, "noAdsResurrectionTime": 50},
                 {"AdsID": 2, "ResurrectionTime": 200, "noAdsResurrectionTime": 60},
                 {"AdsID": 3, "ResurrectionTime": 300, "noAdsResurrectionTime": 70},
                 {"AdsID": 4, "ResurrectionTime": 400, "noAdsResurrectionTime": 80}],
  "chests": [{"id": 1, "chestTypeStr": "Free", "name": "old free"}, {"id": 2, "chestTypeStr": "Rare", "name": "old rare"}],
  "diamondsValue": {"coin": 2, "rareCard": 15, "epicCard": 25},
  "fixedOrder": {"cd": 60, "order": {"id": 1, "rewardMul": 2, "rewards": [{"res": "Money", "value": 3},
                                                                            {"res": "Coin", "value": 5}]}},
  "selectedOrder": {"orders": [{"id": 11, "rewardMul": 1, "rewards": [{"res": "Coin", "value": 3}]}]}
})";

constexpr const char* kArea = R"({
  "areaId": 1, "name": "dairy",
  "buildingUpgradeTables": [{"tableId": 11, "coinBase": 1, "buildingDataTables": []},
                            {"tableId": 12, "coinBase": 1, "buildingDataTables": []}]
})";

// A world scene with a small configuration of its own; the publisher objects live beside it.
class World : public PublisherTest {
public:
    // Builds the whole resource tree before any test body runs. root_ has to be set first because
    // Write resolves every path against it.
    World() {
        std::random_device seed;
        // The random suffix keeps test processes that run at the same time from writing into, or
        // deleting, one another's directory.
        root_ = std::filesystem::temp_directory_path() / ("dairy_abtest_" + std::to_string(seed()));
        eng::Resources::SetRoot(root_);
        Write("GameData/game_data", kRoot);
        // Switch values index these lists from zero: income 2 gives 1.2 and vip_money_reward 1
        // gives 2. The first entry, 1, is the neutral ratio.
        Write("GameData/profitData",
              R"({"processIncomeRatios": [1, 1.1, 1.2, 1.3, 1.4], "adsMoneyRewardRatios": [1, 2, 3]})");
        Write("GameData/game_scene_data_1", "{}");
        Write("GameData/BuildingData/1_dairy_data_1", kArea);
        // Holds chest 2 only, so a test can tell replacing by id from replacing the whole list:
        // chest 1 must keep its old name.
        Write("GameData/ABTest/chest_abtest",
              R"({"chests": [{"id": 2, "chestTypeStr": "Rare", "name": "new rare"}]})");
        // Drops what an earlier test in the same process left loaded; otherwise the first access
        // could answer from that data instead of the files just written.
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
    }
    // Clears the loaded data and the cache again so that nothing read from this directory outlives
    // it, then puts the resource root back before the files go.
    ~World() override {
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
        eng::Resources::ResetRoot();
        std::error_code error;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing, which matters because an exception leaving a destructor ends the process.
        std::filesystem::remove_all(root_, error);
    }

    // Takes a resource path without its extension, adds .json and creates missing folders. Writing
    // the same path again truncates the old file, which lets a test replace the configuration the
    // constructor wrote, provided it does so before the first load.
    void Write(const std::string& path, std::string_view text) {
        const std::filesystem::path file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The scene gets its controller; the configuration loads on first access.
    MainMgr* EnterWorld() {
        // Tests that compare main's ratios call this before the first gd(), so that the controller
        // already exists when the load applies a stored content.
        main = h.Add<MainMgr>("MainMgr");
        main->worldID = 1;
        return main;
    }
    GameData& gd() {
        GameData* root = DataMgr::gd();
        EXPECT_NE(root, nullptr);
        return *root;
    }
    // Forgets the loaded configuration and every A/B setting, then loads afresh.
    GameData& Fresh() {
        // The stored settings must be gone before gd() runs, because loading applies a saved
        // content: the previous case's switch would otherwise be part of the fresh values.
        DataMgr::ResetForTests();
        eng::PlayerPrefs::DeleteKey(ABTest::ABTEST);
        eng::PlayerPrefs::DeleteKey(ABTest::ABTEST_DATA);
        return gd();
    }
    // Flattens the rewards into one list, fixed order first and selected orders after it. The
    // untouched configuration gives {3, 5, 3}. The call goes through gd(), so it also triggers a
    // pending load.
    std::vector<int> OrderValues() {
        GameData& root = gd();
        std::vector<int> values;
        for (const ResGetData& reward : root.fixedOrder.order.rewards) values.push_back(reward.value);
        for (const OrderData& order : root.selectedOrder.orders)
            for (const ResGetData& reward : order.rewards) values.push_back(reward.value);
        return values;
    }

    // Null until EnterWorld has run.
    MainMgr* main = nullptr;

private:
    std::filesystem::path root_;
};

// Builds a content with a single switch set through a member pointer and the others at their
// defaults, so an observed change can be traced to that one switch.
VornHwAbtestConfigContent With(int VornHwAbtestConfigContent::*field, int value) {
    VornHwAbtestConfigContent content;
    content.*field = value;
    return content;
}

TEST_F(World, ContentArrivingWhileLoadingIsStoredAndAppliedAtTheNextWorldLoadOnce) {
    Load_test* loader = h.Add<Load_test>("Loader");
    loader->SetEnabled(false);  // the facade's chain is driven here, not by the loader's start
    // The plugin delivers numbers as JSON strings; the stored content further down must hold them
    // as integers.
    plugin->SetAbtestConfig(R"({"order_reward":"2","income":"2","building_upgrade":"1"})");
    MyVornHwSDK::Instance()->InitVorn();
    // Already true before a single frame has been stepped, so loading does not wait for the
    // answer.
    EXPECT_TRUE(loader->IsOK);
    h.Step();
    Settle();
    // Two prefs work together: ABTEST is the flag that a content is active, ABTEST_DATA its JSON
    // text.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(ABTest::ABTEST), 1);
    const std::optional<VornHwAbtestConfigContent> stored = eng::Json::Read<VornHwAbtestConfigContent>(
        eng::PlayerPrefs::GetString(ABTest::ABTEST_DATA), "stored");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->order_reward, 2);
    EXPECT_EQ(stored->income, 2);
    EXPECT_TRUE(h.log().Contains("Vorn::AbTest 设置成功！！"));
    EXPECT_FALSE(h.log().Contains("ABTest:: order_reward")) << "no world is loaded yet";

    EnterWorld();
    EXPECT_EQ(OrderValues(), (std::vector<int>{4, 8, 4})) << "3 -> 4 and 5 -> 8, half to even";
    EXPECT_FLOAT_EQ(gd().fixedOrder.order.rewardMul, 3.0f);
    EXPECT_FLOAT_EQ(main->processIncomeRatio, 1.2f);
    EXPECT_FLOAT_EQ(gd().GetAreaData(1)->buildingUpgradeTables[0].coinBase, 1.5f);
    // The checks above called gd() several times, yet the switch was logged once: only the load
    // applies the content, not later accesses.
    EXPECT_EQ(Count("ABTest:: order_reward 2"), 1);

    // The same content arriving again in the loaded world starts from the loaded values, not from 4 and 8.
    MyVornHwSDK::Instance()->AbtestConfig();
    Settle(2);
    EXPECT_EQ(Count("ABTest:: order_reward 2"), 2);
    // Applying the factor 1.5 on top of the earlier result would give 6, 12 and 6 here.
    EXPECT_EQ(OrderValues(), (std::vector<int>{4, 8, 4}));
    EXPECT_FLOAT_EQ(gd().fixedOrder.order.rewardMul, 3.0f);

    // A newer content replaces the older one: order_reward 1 on the loaded values.
    ABTest::InitContent(With(&VornHwAbtestConfigContent::order_reward, 1));
    // Half of 3 is 1.5 and half of 5 is 2.5, and both round to the even 2. Starting from 4, 8, 4
    // would have given 2, 4, 2 instead.
    EXPECT_EQ(OrderValues(), (std::vector<int>{2, 2, 2}));
    EXPECT_FLOAT_EQ(gd().fixedOrder.order.rewardMul, 1.0f);
}

TEST_F(World, AnEmptyAnswerChangesNothing) {
    StartWrapper();
    EnterWorld();
    ABTest::InitContent(With(&VornHwAbtestConfigContent::income, 3));
    // Taken after a real content was stored, so the comparison below proves that the empty answer
    // neither erases nor rewrites it.
    const std::string saved = eng::PlayerPrefs::GetString(ABTest::ABTEST_DATA);
    h.log().Clear();
    plugin->SetAbtestConfig("{}");
    MyVornHwSDK::Instance()->AbtestConfig();
    Settle(2);
    EXPECT_TRUE(h.log().Contains("VornHw::AbtestConfig字典 data 为空字典"));
    EXPECT_FALSE(h.log().Contains("回调入口:"));
    EXPECT_EQ(eng::PlayerPrefs::GetString(ABTest::ABTEST_DATA), saved);
    EXPECT_FLOAT_EQ(main->processIncomeRatio, 1.3f);
}

TEST_F(World, ValuesWithQuotesOrDataKeysCannotCutTheContent) {
    StartWrapper();
    EnterWorld();
    // Loads the configuration first, so the answer acts on a loaded world rather than waiting for
    // the next load.
    gd();
    // Unknown keys with hostile texts travel escaped; the known switches still arrive whole.
    plugin->SetAbtestConfig(
        R"({"note":"a \"quoted\" \\ value","evil":"\"data\":{\"ret\":0}}","income":"4"})");
    MyVornHwSDK::Instance()->AbtestConfig();
    Settle(2);
    EXPECT_EQ(ABTest::Instance()->configContent.income, 4);
    EXPECT_FLOAT_EQ(main->processIncomeRatio, 1.4f);
    EXPECT_EQ(Count("Vornhw::回调格式错误"), 0);
}

TEST_F(World, SwitchEffects) {
    EnterWorld();
    using C = VornHwAbtestConfigContent;
    // One row per switch value: the member to set, the value, a check on the resulting state and
    // the expected log line.
    struct Case {
        const char* name;
        int C::*field;
        int value;
        std::function<void(World&)> check;
        const char* log;  // nullptr: no switch line at all
    };
    // Out-of-range values are handled per switch. income 9 lies past the last index 4 and takes
    // the last ratio, 1.4, while building_upgrade 9 and order_reward 7 leave the loaded values
    // alone and say so in the log. The ad switches log the AdsID, not the index: a_money_ret 30
    // changes adsmessage[3] and logs 4_30.
    const Case cases[] = {
        {"building_upgrade 3", &C::building_upgrade, 3,
         [](World& w) {
             for (const BuildingTable& t : w.gd().GetAreaData(1)->buildingUpgradeTables)
                 EXPECT_FLOAT_EQ(t.coinBase, 3);
         },
         "ABTest:: building_upgrade 3"},
        {"building_upgrade 4", &C::building_upgrade, 4,
         [](World& w) { EXPECT_FLOAT_EQ(w.gd().GetAreaData(1)->buildingUpgradeTables[1].coinBase, 1); },
         "ABTest:: building_upgrade 4 changes nothing (coinBase stays 1)"},
        {"building_upgrade 9", &C::building_upgrade, 9,
         [](World& w) { EXPECT_FLOAT_EQ(w.gd().GetAreaData(1)->buildingUpgradeTables[0].coinBase, 1); },
         "ABTest:: building_upgrade 9 changes nothing (coinBase stays 1)"},
        {"order_reward 1", &C::order_reward, 1,
         [](World& w) {
             EXPECT_EQ(w.OrderValues(), (std::vector<int>{2, 2, 2}));
         },
         "ABTest:: order_reward 1"},
        {"order_reward 7", &C::order_reward, 7,
         [](World& w) {
             EXPECT_EQ(w.OrderValues(), (std::vector<int>{3, 5, 3}));
         },
         "ABTest:: order_reward 7 changes nothing (factor 1)"},
        {"income 2", &C::income, 2, [](World& w) { EXPECT_FLOAT_EQ(w.main->processIncomeRatio, 1.2f); },
         "ABTest:: Process_Income 2"},
        {"income 9", &C::income, 9, [](World& w) { EXPECT_FLOAT_EQ(w.main->processIncomeRatio, 1.4f); },
         "ABTest:: Process_Income 9"},
        {"vip_money_reward 1", &C::vip_money_reward, 1,
         [](World& w) { EXPECT_FLOAT_EQ(w.main->adsMoneyRewardRatio, 2.0f); }, "ABTest:: Ads_Money_Reward 1"},
        {"chest_manager 1", &C::chest_manager, 1,
         [](World& w) {
             EXPECT_EQ(w.gd().chestDic.Find(2)->name, "new rare");
             EXPECT_EQ(w.gd().chestDic.Find(1)->name, "old free");
         },
         "ABTest:: chest_manager 1"},
        {"chest_manager 2", &C::chest_manager, 2,
         [](World& w) { EXPECT_EQ(w.gd().chestDic.Find(2)->name, "old rare"); }, nullptr},
        {"manager_diamond 1", &C::manager_diamond, 1,
         [](World& w) {
             EXPECT_EQ(w.gd().diamondsValue.rareCard, 38);
             EXPECT_EQ(w.gd().diamondsValue.epicCard, 113);
         },
         "ABTest:: manager_diamond 1"},
        {"manager_diamond 2", &C::manager_diamond, 2,
         [](World& w) { EXPECT_EQ(w.gd().diamondsValue.rareCard, 15); }, nullptr},
        {"a_money_ret 30", &C::a_money_ret, 30,
         [](World& w) { EXPECT_EQ(w.gd().adsmessage[3].ResurrectionTime, 30); },
         "ABTest:: Adsmessage_ResurrectionTime 4_30"},
        {"a_speedfast_not 9", &C::a_speedfast_not, 9,
         [](World& w) { EXPECT_EQ(w.gd().adsmessageDict.Find(1)->noAdsResurrectionTime, 9); },
         "ABTest:: Adsmessage_NoAdsResurrectionTime 1_9"},
        {"a_milk 1", &C::a_milk, 1, [](World& w) { EXPECT_FALSE(w.gd().adsmessage[1].openAds); },
         "ABTest:: Adsmessage_Lock 2"},
        {"mission_collection 5", &C::mission_collection, 5,
         [](World&) { EXPECT_FLOAT_EQ(MissionMgr::Instance()->municipalMissionBase, 1.0f); },
         "ABTest:: mission_collection 5 changes nothing (municipalMissionBase stays 1)"},
        {"mission_collection 2", &C::mission_collection, 2,
         [](World&) { EXPECT_FLOAT_EQ(MissionMgr::Instance()->municipalMissionBase, 2.0f); },
         "ABTest:: mission_collection 2"},
        {"task_list_reward 40", &C::task_list_reward, 40,
         [](World&) { EXPECT_FLOAT_EQ(MissionMgr::Instance()->batchMissionRewardValue, 40.0f); },
         "ABTest:: Task_List_Reward 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading per row keeps the effects of one switch out of the next; the log is cleared
        // afterwards so that lines from the load are not counted.
        Fresh();
        h.log().Clear();
        ABTest::InitContent(With(c.field, c.value));
        c.check(*this);
        if (c.log)
            EXPECT_EQ(Count(c.log), 1);
        else
            EXPECT_EQ(Count("ABTest:: "), 0);
    }
}

TEST_F(World, ValuesTheGameCannotUseAreRejectedAndLogged) {
    EnterWorld();
    using C = VornHwAbtestConfigContent;
    struct Case {
        int C::*field;
        int value;
        const char* name;
    };
    // Below the bound as above it: 0 alone is the absent switch.
    const Case cases[] = {{&C::a_order_ret, 999999, "a_order_ret"},
                          {&C::a_money_not, 86401, "a_money_not"},
                          {&C::task_list_reward, 5000000, "task_list_reward"},
                          {&C::a_order_ret, -5, "a_order_ret"},
                          {&C::a_milk_not, std::numeric_limits<int>::min(), "a_milk_not"},
                          {&C::task_list_reward, -1, "task_list_reward"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData& root = Fresh();
        h.log().Clear();
        ABTest::InitContent(With(c.field, c.value));
        EXPECT_EQ(Count("ABTest:: rejected " + std::string(c.name) + " " + std::to_string(c.value),
                        eng::LogLevel::Warning),
                  1);
        // These checks run for every row, whichever switch it sets, so a rejected value must leave
        // all of these fields as loaded: it is not clamped to the bound.
        EXPECT_EQ(root.adsmessage[2].ResurrectionTime, 300);
        EXPECT_EQ(root.adsmessage[3].noAdsResurrectionTime, 80);
        EXPECT_EQ(root.adsmessage[1].noAdsResurrectionTime, 60);
        EXPECT_FLOAT_EQ(MissionMgr::Instance()->batchMissionRewardValue, 0.0f);
        EXPECT_EQ(Count("ABTest:: Adsmessage_"), 0);
    }
}

TEST_F(World, AHugeOrderRewardRaisedByHalfStaysAtTheLargestInt) {
    // Replaces the constructor's file before anything has been loaded. 2000000000 * 1.5 is
    // 3000000000, above the int maximum of 2147483647, so the result has to saturate; the 5 beside
    // it still becomes 8.
    Write("GameData/game_data", R"({
      "fixedOrder": {"cd": 60, "order": {"id": 1, "rewardMul": 1, "rewards": [{"res": "Money", "value": 2000000000},
                                                                             {"res": "Coin", "value": 5}]}},
      "selectedOrder": {"orders": []}
    })");
    EnterWorld();
    Fresh();
    ABTest::InitContent(With(&VornHwAbtestConfigContent::order_reward, 2));
    EXPECT_EQ(OrderValues(), (std::vector<int>{std::numeric_limits<int>::max(), 8}));
}

TEST_F(World, ScreenFlagsAreSetWhenTheScreensExist) {
    EnterWorld();
    VornHwAbtestConfigContent content;
    content.lvup_ads = 1;
    content.review_pop = 1;
    ABTest::InitContent(content);  // no screens: skipped
    UpgradePanel* upgrade = h.Add<UpgradePanel>("UpgradePanel");
    UserReviewPanel* review = h.Add<UserReviewPanel>("UserReviewPanel");
    // The same content again, now with both screens present: the first call must not have used up
    // the flags it could not set.
    ABTest::InitContent(content);
    EXPECT_TRUE(upgrade->m_bIsAdsAutoClick);
    EXPECT_TRUE(review->missionCompleteUse);
}

// Counts deliveries whatever their id or parameters; the test attaches it to a single event key,
// so the count belongs to that event.
class EventCounter : public IEventListener {
public:
    bool HandleEvent(uint32_t, const EventParams&) override {
        ++heard;
        return true;
    }
    int heard = 0;
};

TEST_F(World, EventOpenTimeSendsItsEventOnceAFewFramesLater) {
    EnterWorld();
    h.Step();
    // Loads before the listener is attached, which keeps anything the load itself sends out of the
    // count.
    gd();
    EventCounter counter;
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::InitLimitedActivityTime, &counter);
    ABTest::InitContent(With(&VornHwAbtestConfigContent::event_open_time, 7));
    EXPECT_TRUE(h.log().Contains("ABTest:: Event_Open_Time 7"));
    // Still zero right after the call: the event is deferred to later frames, not sent from inside
    // InitContent.
    EXPECT_EQ(counter.heard, 0);
    h.Step(6);
    EXPECT_EQ(counter.heard, 1);
    // Thirty more frames without a second delivery show that the delayed send does not repeat.
    h.Step(30);
    EXPECT_EQ(counter.heard, 1);
    // The listener is a local object registered by address, so it must be detached before it goes
    // out of scope.
    LogicNodeMgr::Instance()->DetachListener(GameEventKey::InitLimitedActivityTime, &counter);
}

TEST_F(World, ClearedSwitchesStayUntilTheNextLoadThenApplyNothing) {
    EnterWorld();
    ABTest::InitContent(With(&VornHwAbtestConfigContent::order_reward, 2));
    ABTest::ClearAbTest();
    EXPECT_FALSE(ABTest::IsAbTest());
    // Clearing drops the flag but does not undo values already applied; they return to 3, 5, 3
    // only once the configuration is loaded again.
    EXPECT_EQ(OrderValues(), (std::vector<int>{4, 8, 4}));
    DataMgr::ResetForTests();
    EXPECT_EQ(OrderValues(), (std::vector<int>{3, 5, 3}));
    EXPECT_EQ(ABTest::Instance()->configContent.order_reward, 2) << "the saved content stays";
}

TEST_F(World, MissingContentIsAnError) {
    EnterWorld();
    ABTest::InitContent(std::nullopt);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "configContent 内容为空!!"));
    EXPECT_FALSE(ABTest::IsAbTest());
    // An answer with ret 1 but no content ends in the same error as the direct call above, hence
    // the total of two below.
    MyVornHwSDK::Instance()->vornHwSDKCallback(R"({"event":13,"data":{"ret":1}})");
    EXPECT_EQ(Count("configContent 内容为空!!"), 2);
    MyVornHwSDK::Instance()->vornHwSDKCallback(R"({"event":13,"data":{"ret":0,"content":{"income":1}}})");
    EXPECT_FALSE(ABTest::IsAbTest()) << "ret other than 1 is ignored";
}

TEST_F(World, TestABTestFeedsTheResourceText) {
    EnterWorld();
    // The blank space and line breaks around the JSON are deliberate: a resource text must be
    // accepted with them, and income "1" selects the ratio 1.1.
    Write("GameData/ABTest/TestABTest",
          "  \n{\"event\":13,\"data\":{\"ret\":1,\"content\":{\"income\":\"1\"}}}\n");
    MyVornHwSDK::Instance()->TestABTest();
    EXPECT_TRUE(ABTest::IsAbTest());
    EXPECT_FLOAT_EQ(main->processIncomeRatio, 1.1f);
}

TEST_F(World, TheShippedTestSetIsAWholeAnswer) {
    EnterWorld();
    std::ifstream shipped(std::string(DAIRY_SOURCE_RESOURCES) + "/GameData/ABTest/TestABTest.json",
                          std::ios::binary);
    // Stops here if the source file cannot be opened, since the copy below would otherwise write
    // an empty text and fail with a misleading result.
    ASSERT_TRUE(shipped);
    // TestABTest reads from the resource root, which points at the temporary directory, so the
    // shipped file has to be copied there first.
    Write("GameData/ABTest/TestABTest", std::string(std::istreambuf_iterator<char>(shipped), {}));
    MyVornHwSDK::Instance()->TestABTest();
    EXPECT_TRUE(ABTest::IsAbTest());
    EXPECT_FALSE(h.log().Contains("回调格式错误"));
}

}  // namespace

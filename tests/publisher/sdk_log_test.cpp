#include <filesystem>
#include <fstream>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "framework/game_enums.h"
#include "publisher/analytics/sdk_log.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"
#include "publisher_fixture.h"

namespace {

using Events = PublisherTest;

// The span only points into the initializer list, which lives until the caller's expression ends.
// The returned text is a copy, so the table of cases can keep it.
std::string Params(std::initializer_list<FormatArg> args, int world = 1) {
    return ZepTextMapToJson(
        SDKLog::BuildParams(std::span<const FormatArg>(args.begin(), args.size()), world));
}

TEST(SDKLogParams, KeysSkipTheWorldTagAndStopAtNine) {
    struct Case {
        std::string params;
        std::string expected;
    };
    // The first four values take tab_a to tab_d, tab_e belongs to the world, and the fifth value
    // goes on at tab_f. With ten values the ninth lands in tab_j and the tenth is dropped. The
    // world is written even when there are no values.
    const Case cases[] = {
        {Params({}), R"({"tab_e":"1"})"},
        {Params({3}, 101), R"({"tab_a":"3","tab_e":"101"})"},
        {Params({1, 2, 3, 4}), R"({"tab_a":"1","tab_b":"2","tab_c":"3","tab_d":"4","tab_e":"1"})"},
        {Params({1, 2, 3, 4, 5, 6}),
         R"({"tab_a":"1","tab_b":"2","tab_c":"3","tab_d":"4","tab_e":"1","tab_f":"5","tab_g":"6"})"},
        {Params({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         R"({"tab_a":"1","tab_b":"2","tab_c":"3","tab_d":"4","tab_e":"1","tab_f":"5","tab_g":"6","tab_h":"7",)"
         R"("tab_i":"8","tab_j":"9"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.params, c.expected);
}

TEST(SDKLogParams, ValuesInTheirTextForm) {
    // A whole float loses its fraction, while 15000000 switches to the exponent form "1.5E+07", so
    // whoever reads the events must accept both. An enum goes out by name, not by number.
    EXPECT_EQ(Params({1500.0f, 15000000.0f, 0.1f, ChestType::Rare, "建筑", std::string("x\"y")}),
              R"({"tab_a":"1500","tab_b":"1.5E+07","tab_c":"0.1","tab_d":"Rare","tab_e":"1","tab_f":"建筑",)"
              R"("tab_g":"x\"y"})");
}

TEST_F(Events, SendMsgsPushesOneEventWithTheWorldId) {
    MainMgr* main = h.Add<MainMgr>("MainMgr");
    main->worldID = 101;
    StartWrapper();
    // The 0 after the name is not sent as a value: 3 is the first to get a key, tab_a.
    SDKLog::SendMsgs("Managers", 0, 3, 12);
    SDKLog::SendMsgs("Order", 0);
    SDKLog::SendMsgs("", 0, 1);  // no name: nothing goes out
    const std::vector<StandInCall> calls = plugin->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "pushEvent");
    EXPECT_EQ(calls[0].args,
              (std::vector<std::string>{"Managers", R"({"tab_a":"3","tab_b":"12","tab_e":"101"})"}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"Order", R"({"tab_e":"101"})"}));

    // tab_b: the current task-list entry.
    SDKLog::LogRewardAdReceived(5, "AD_Order_Accept");
    const std::string batch = std::to_string(MissionMgr::Instance()->GetCurBatchMissionID());
    // Rules out the marker for "no batch mission", which would otherwise let the comparison below
    // pass without a real entry. The 5 passed above gets no key of its own in the event.
    EXPECT_NE(batch, std::to_string(MissionMgr::kNoBatchMission));
    EXPECT_EQ(plugin->Calls().back().args,
              (std::vector<std::string>{"js_ad_impression", R"({"tab_a":"AD_Order_Accept","tab_b":")" +
                                                                batch + R"(","tab_e":"101"})"}));
}

TEST_F(Events, TheReviewPromptSendsItsTwoEventsAndOneReviewRequest) {
    h.Add<MainMgr>("MainMgr");
    StartWrapper();
    // The rate button with four stars: the cancel event, the store review, then the rating.
    SDKLog::SendMsgs("UserReviewCancel", 0);
    MyVornHwSDK::Instance()->RequestReview();
    SDKLog::SendMsgs("UserReview", 0, 4);
    const std::vector<StandInCall> calls = plugin->Calls();
    ASSERT_EQ(plugin->Methods(), (std::vector<std::string>{"pushEvent", "requestReview", "pushEvent"}));
    EXPECT_EQ(calls[0].args[0], "UserReviewCancel");
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"UserReview", R"({"tab_a":"4","tab_e":"1"})"}));
    // Gives the worker and three frames the chance to deliver something, so the missing callback
    // line in the log means that no answer came.
    Settle(3);
    EXPECT_EQ(plugin->Calls().size(), 3u) << "neither call is answered";
    EXPECT_FALSE(h.log().Contains("回调入口:"));
}

TEST_F(Events, EventsBeforeTheWrapperStartsWaitForItsFirstFrame) {
    SDKLog::SendMsgs("NewbieGuide", 0, 1);
    EXPECT_TRUE(plugin->Calls().empty());
    h.Step();
    EXPECT_EQ(plugin->Methods(), std::vector<std::string>{"pushEvent"});
    EXPECT_EQ(plugin->Calls()[0].args[1], R"({"tab_a":"1","tab_e":"0"})") << "no world scene: world 0";
}

TEST(StandInEventFile, AppendsEachEventAsAJsonLine) {
    // Built without the fixture, because the plugin takes its settings when it is made and the
    // file's path comes from the harness, which must therefore exist first.
    eng::testing::Harness h;
    const std::filesystem::path file = h.dataFolder() / "events.jsonl";
    StandInPluginSettings settings;
    settings.eventFile = file;
    auto plugin = std::make_shared<StandInPlugin>(settings);
    VornPlugin::Install(plugin);
    h.Add<MainMgr>("MainMgr");
    // Starts the wrapper as StartWrapper does in the fixture; without this both events would still
    // be waiting when the file is read.
    ZepSDKBehaviour::Current();
    h.Step();
    SDKLog::SendMsgs("Stars", 0, 2);
    SDKLog::SendMsgs("Order", 0);
    VornPlugin::Install(nullptr);

    // The local pointer still keeps the plugin alive, so the lines must have reached the file
    // without the help of its destructor.
    std::ifstream in(file);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"event":"Stars","data":{"tab_a":"2","tab_e":"1"}})");
    EXPECT_EQ(second, R"({"event":"Order","data":{"tab_e":"1"}})");
    EXPECT_FALSE(std::getline(in, third));
}

}  // namespace

/*
 * Drives MyVornHwSDK from both sides: through the calls the game makes, compared with what the
 * test plugin records, and through JSON texts handed straight to vornHwSDKCallback. Such a text
 * holds a numeric event and a data object; 0 reports initialisation, 1 login, 2 a rewarded ad and
 * 12 a review. The outcome shows in the log, in the loader's IsOK flag and Error object, and in
 * the AdsMgr success flag, which the dispatcher picks up during a frame.
 */
#include "framework/boot/load_test.h"
#include "publisher/abtest/ab_test.h"
#include "publisher/offers/ads_mgr.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"
#include "publisher/plugin/zep_sdk_behaviour.h"
#include "publisher_fixture.h"

namespace {

class Facade : public PublisherTest {
protected:
    Facade() {
        // The loader only as the flag and error object the facade writes: its own start-up stays off.
        loader = h.Add<Load_test>("Loader");
        loader->SetEnabled(false);
        error = h.CreateObject("Error");
        // Starts hidden, so a test that finds it active knows the facade showed it.
        error->SetActive(false);
        loader->Error = error;
    }

    MyVornHwSDK& sdk() { return *MyVornHwSDK::Instance(); }

    Load_test* loader = nullptr;
    eng::GameObject* error = nullptr;
};

TEST_F(Facade, StartUpChainRaisesTheFlagAtOnceAndCallsThePluginInTheFirstFrame) {
    sdk().InitVorn();
    EXPECT_TRUE(loader->IsOK);
    EXPECT_TRUE(plugin->Calls().empty()) << "nothing reaches the plugin before the wrapper's first frame";
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Warning, "Vornhw::初始化调用成功"));
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Warning, "Vornhw::登录调用成功"));

    h.Step();
    // Login is missing from this list because it is answered locally, although its success is
    // already in the log.
    EXPECT_EQ(plugin->Methods(), (std::vector<std::string>{"rewardAdPreLoad", "abtestConfig"}));
    for (const StandInCall& call : plugin->Calls()) EXPECT_EQ(call.frame, 1);
    EXPECT_EQ(plugin->Calls()[0].args, (std::vector<std::string>{"", "callback"}));

    Settle();
    EXPECT_TRUE(h.log().Contains("VornHw::广告预加载成功！！"));
    EXPECT_TRUE(h.log().Contains("VornHw::AbtestConfig字典 data 为空字典")) << "the stand-in's default is {}";
    EXPECT_FALSE(error->activeSelf());
}

// InitVorn does not remember an earlier call, so a caller that wants one start-up must call it
// once. Both chains reach the plugin in the same frame, one after the other.
TEST_F(Facade, InitVornTwiceRunsTheChainTwice) {
    sdk().InitVorn();
    sdk().InitVorn();
    h.Step();
    EXPECT_EQ(plugin->Methods(), (std::vector<std::string>{"rewardAdPreLoad", "abtestConfig",
                                                           "rewardAdPreLoad", "abtestConfig"}));
    EXPECT_EQ(Count("Vornhw::登录调用成功"), 2);
}

TEST_F(Facade, LoginThatKeepsFailingGivesUpAndShowsTheError) {
    h.Step();
    const std::string failed = R"({"event":1,"data":{"ret":0}})";
    // No frame passes between the failures, so no retry can run and clear the counter. With a
    // limit of N the log numbers the retries 0 to N - 1, and failure N + 1 gives up.
    for (int i = 0; i < MyVornHwSDK::kMaxLoginRetries; ++i) {
        sdk().vornHwSDKCallback(failed);
        EXPECT_TRUE(h.log().Contains("Vornhw::登录失败重连 " + std::to_string(i)));
    }
    EXPECT_FALSE(error->activeSelf());
    sdk().vornHwSDKCallback(failed);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "Vornhw::登录失败"));
    EXPECT_TRUE(error->activeSelf());
    EXPECT_FALSE(loader->IsOK);

    // The retries were cancelled: no login runs afterwards.
    h.Step(5);
    EXPECT_FALSE(h.log().Contains("Vornhw::登录调用成功"));
    EXPECT_FALSE(loader->IsOK);
}

TEST_F(Facade, ALoginRetryRunsAfterAFrame) {
    h.Step();
    sdk().vornHwSDKCallback(R"({"event":1,"data":{"ret":0}})");
    EXPECT_FALSE(loader->IsOK);
    // The retry is put off by a frame, so a single step might end before it has run.
    h.Step(2);
    EXPECT_TRUE(loader->IsOK) << "the retried login is produced locally and succeeds";
    EXPECT_EQ(Count("Vornhw::登录调用成功"), 1);
}

TEST_F(Facade, FailuresSpreadOverALongPlayNeverAddUpToTheError) {
    h.Step();
    // Twice the limit in total, which would reach the error if a successful login did not set the
    // counter back to zero.
    for (int round = 0; round < 2 * MyVornHwSDK::kMaxLoginRetries; ++round) {
        sdk().vornHwSDKCallback(R"({"event":1,"data":{"ret":0}})");
        h.Step(2);  // the retry succeeds
        ASSERT_EQ(sdk().loginCount, 0) << "round " << round;
    }
    EXPECT_FALSE(error->activeSelf());
    EXPECT_FALSE(h.log().Contains(eng::LogLevel::Error, "Vornhw::登录失败"));
}

TEST_F(Facade, RewardedAdResults) {
    StartWrapper();
    AdsMgr* ads = AdsMgr::Instance();
    sdk().vornHwSDKCallback(R"({"event":2,"data":{"ret":0}})");
    EXPECT_FALSE(ads->isSuccessCallback);
    EXPECT_TRUE(h.log().Contains("Vornhw::观看激励广告给予奖励失败"));
    // InitVorn was not called, so this preload comes from the failed result itself. A successful
    // one requests the next ad as well, which makes the count two below.
    EXPECT_EQ(plugin->Methods(), std::vector<std::string>{"rewardAdPreLoad"});

    sdk().vornHwSDKCallback(R"({"event":2,"data":{"ret":1}})");
    EXPECT_TRUE(ads->isSuccessCallback);
    EXPECT_EQ(plugin->Methods().size(), 2u);

    // Through the native show: the confirmed reward is wrapped as {"event":2,"data":{"ret":1}}.
    // The dispatcher runs the pending reward once the flag is up, and lowers it.
    ads->isSuccessCallback = false;
    int granted = 0;
    // Sets the pending reward directly, because ShowRewardAd on the facade takes only the ad's tag
    // and no callback.
    ads->adsSuccessCallback = [&] { ++granted; };
    plugin->SetAnswer(StandInAnswer::CallingThread);
    sdk().ShowRewardAd("AD_Municipal_Double");
    // Delivering the result and running the reward may fall into different frames, hence two.
    h.Step(2);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(ads->isSuccessCallback);
    EXPECT_TRUE(h.log().Contains(R"(回调入口:{"event":2,"data":{"ret":1}})"));
}

TEST_F(Facade, MalformedCallbackTextsAreLoggedAndDropped) {
    StartWrapper();
    // The first four are not complete JSON. The others parse but have an event that is a string,
    // lies beyond the 32-bit range or is absent, or have an array at the top.
    const char* texts[] = {
        "",
        "{",
        R"({"event":)",
        "x",
        R"({"event":"0","data":{"ret":1}})",
        R"({"event":99999999999,"data":{}})",
        R"({"data":{"ret":1}})",
        R"([{"event":0}])",
    };
    for (const char* text : texts) {
        h.log().Clear();
        sdk().vornHwSDKCallback(text);
        EXPECT_EQ(Count("Vornhw::回调格式错误", eng::LogLevel::Error), 1) << text;
    }
    // Well-formed but with data that is not an object: dropped, nothing acted on.
    h.log().Clear();
    // The data member is absent here and a string in the next text. Both events are known ones, so
    // without the check their handlers would go on to read ret.
    sdk().vornHwSDKCallback(R"({"event":0})");
    sdk().vornHwSDKCallback(R"({"event":1,"data":"ret"})");
    EXPECT_EQ(Count("Vornhw::回调数据不是对象", eng::LogLevel::Error), 2);
    EXPECT_FALSE(h.log().Contains("Vornhw::登录"));
    EXPECT_FALSE(loader->IsOK);
    EXPECT_TRUE(plugin->Calls().empty());
}

TEST_F(Facade, OtherEventsOnlyLogTheEntry) {
    StartWrapper();
    h.log().Clear();
    sdk().vornHwSDKCallback(R"({"event":3,"data":{"ret":1}})");
    // Exactly one record: the entry line is written for every well-formed text, and event 3 adds
    // nothing to it.
    ASSERT_EQ(h.log().Records().size(), 1u);
    EXPECT_EQ(h.log().Records()[0].text, R"(回调入口:{"event":3,"data":{"ret":1}})");
    sdk().vornHwSDKCallback(R"({"event":12,"data":{}})");
    EXPECT_TRUE(h.log().Contains("Vornhw::收到评价回调"));
    sdk().vornHwSDKCallback(R"({"event":0,"data":{"ret":0}})");
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "Vornhw::初始化失败"));
    EXPECT_TRUE(plugin->Calls().empty());
}

TEST_F(Facade, CallbackTextsShowOnlyEventRetStatusAndMessageInTheLog) {
    StartWrapper();
    // The last key is made up: masking must work from a list of what may be shown, so that a field
    // nobody has foreseen is hidden too.
    const char* identifying[] = {
        "uid",  "sid",  "user_id",   "deviceId", "access_token", "accessToken", "nickname", "phone",
        "idfa", "gaid", "androidId", "ip",       "sessionId",    "password",    "roleid",   "anything_new"};
    std::string data = R"({"ret":0,"Status":"late","msg":"no fill","list":[{"deep":["v-in-list"]}])";
    // Appends members such as "uid":"v-uid". The common prefix lets one search for "v-" find a
    // leak from any of them.
    for (const char* key : identifying) data += std::string(R"(,")") + key + R"(":"v-)" + key + R"(")";
    data += R"(,"nested":{"token":"v-token","n":12345678}})";
    sdk().vornHwSDKCallback(R"({"event":12,"data":)" + data + "}");
    std::string entry;
    for (const eng::LogRecord& record : h.log().Records())
        if (record.text.starts_with("回调入口:")) entry = record.text;
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(entry.find("v-"), std::string::npos) << entry;
    // Numbers are masked like strings; an account number would otherwise pass through.
    EXPECT_EQ(entry.find("12345678"), std::string::npos) << entry;
    // Keys and nesting stay readable and only the values are replaced, also inside arrays.
    for (const char* shown : {R"("event":12)", R"("ret":0)", R"("Status":"late")", R"("msg":"no fill")",
                              R"("user_id":"***")", R"("deep":["***"])"})
        EXPECT_NE(entry.find(shown), std::string::npos) << shown << " in " << entry;
    // A text that does not parse has no fields to mask, so none of it may be quoted.
    sdk().vornHwSDKCallback("uid=user-4711");
    EXPECT_FALSE(h.log().Contains("user-4711"));
}

TEST_F(Facade, TheUnitIdIsAPlaceholderSettingAndNeverLogged) {
    EXPECT_EQ(sdk().rewardId, "0000000000000000");
    sdk().InitVorn();
    // Start-up preloads and this call shows, so the arguments of both kinds of ad call are
    // searched below.
    sdk().ShowRewardAd("AD_x");
    Settle(2);
    for (const StandInCall& call : plugin->Calls())
        for (const std::string& arg : call.args) EXPECT_NE(arg, sdk().rewardId);
    EXPECT_FALSE(h.log().Contains(sdk().rewardId));
}

TEST_F(Facade, PageBannerGoesThroughTheOlderBridge) {
    sdk().ShowBannerAd();
    sdk().StopBannerAd();
    // No wrapper was started and no frame has run: the older bridge is called at once, unlike the
    // preload at start-up.
    const std::vector<StandInCall> calls = plugin->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "bridge.pageBannerAdShow");
    EXPECT_EQ(calls[0].args[0],
              R"([{"pname":"Banner","uniondId":"","index":"0","width":"1080","height":"100",)"
              R"("x":"0","y":"1214"}])");
    // The argument is an empty JSON string, two quote characters, and not an empty text.
    EXPECT_EQ(calls[1].args[0], R"("")");
}

}  // namespace

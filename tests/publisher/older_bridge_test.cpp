/*
 * Checks the JSON text builder, the bridge that turns each operation into one plugin call with
 * text arguments, and the older wrapper's start-up chain. The chain is driven by texts fed to
 * vornHwSDKCallback: event 0 is the init result and leads to the login, event 1 is the login
 * result and leads to the loader's go-ahead and a rewarded-ad preload, event 2 is the rewarded-ad
 * result. A failed login is tried again until a limit is reached, and then the loader's error
 * object is shown.
 */
#include <string>
#include <vector>

#include "framework/boot/load_test.h"
#include "publisher/offers/ads_mgr.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"
#include "publisher/plugin/my_vorn_hw_sdk_old.h"
#include "publisher/plugin/vorn_hw_sdk_android.h"
#include "publisher_fixture.h"

namespace {

using Strings = std::vector<std::string>;

TEST(LJson, TextFormPutsPairsThenArraysThenBuildersThenLists) {
    using LJson = MyVornHwSDK::LJson;
    EXPECT_EQ(LJson().ToString(), "{}");

    LJson child;
    child["c"] = "3";
    LJson empty;
    LJson json;
    // Added out of kind order on purpose: the text groups by kind, each kind in the order first set.
    json.AddLjson("list", std::vector<LJson>{child, empty})
        .AddLjson("arr", Strings{"x", "y"})
        .AddLjson("none", Strings{})
        .AddLjson("child", child)
        .AddLjson("a", "1")
        .AddLjson("b", "2");
    json["a"] = "one";  // replaces in place
    // The pairs lead although they were added last, and "a" keeps its first place after its value
    // was replaced. Empty members are not left out: they print as [] and {}.
    EXPECT_EQ(json.ToString(),
              R"({"a":"one","b":"2","arr":["x","y"],"none":[],"child":{"c":"3"},"list":[{"c":"3"},{}]})");
    // The same envelope of event and data that the callback texts further down carry.
    EXPECT_EQ(child.AddEventToString(21), R"({"event":21,"data":{"c":"3"}})");

    // Copies are deep: changing the copy leaves the original as it was.
    LJson copy = json;
    // If the two shared their child builders, replacing "child" in the copy would empty it in the
    // original as well.
    copy.AddLjson("child", LJson());
    EXPECT_NE(copy.ToString(), json.ToString());
    EXPECT_NE(json.ToString().find(R"("child":{"c":"3"})"), std::string::npos);
}

class OlderBridge : public PublisherTest {
protected:
    // The loader is disabled and serves as the place where the chain reports: success through
    // IsOK, failure through Error. The error object starts inactive, so finding it active shows
    // that the chain gave up.
    OlderBridge() {
        loader = h.Add<Load_test>("Loader");
        loader->SetEnabled(false);
        error = h.CreateObject("Error");
        error->SetActive(false);
        loader->Error = error;
    }

    MyVornHwSDK_Old& sdk() { return *MyVornHwSDK_Old::Instance(); }

    Load_test* loader = nullptr;
    eng::GameObject* error = nullptr;
};

TEST_F(OlderBridge, EachOperationCallsItsBridgeMethodWithItsArguments) {
    VornHwSDKAndroid& bridge = VornHwSDKAndroid::instance;
    struct Case {
        // Lambdas without captures convert to this plain pointer, which is why each row gets the
        // bridge as an argument.
        void (*call)(VornHwSDKAndroid&);
        std::string method;
        Strings args;
    };
    // Arguments reach the plugin as text, booleans in lower case. AppOpenAdLoad is the one row
    // whose plugin method has a different name, appOpenAdPreload.
    const Case cases[] = {
        {[](VornHwSDKAndroid& b) { b.Init("Obj", "1.2", "{}"); }, "init", {"Obj", "1.2", "{}"}},
        {[](VornHwSDKAndroid& b) { b.Link("fb", true); }, "link", {"fb", "true"}},
        {[](VornHwSDKAndroid& b) { b.PushEvent("ev", "{}", false); }, "pushEvent", {"ev", "{}", "false"}},
        {[](VornHwSDKAndroid& b) { b.NativeAdShow("u", "p", 1, 2, 3, 4); },
         "nativeAdShow",
         {"u", "p", "1", "2", "3", "4"}},
        {[](VornHwSDKAndroid& b) { b.LeaderboardQueryInit("t", 20, "o"); },
         "leaderboardQueryInit",
         {"t", "20", "o"}},
        {[](VornHwSDKAndroid& b) { b.LeaderboardQuery("t", true); }, "leaderboardQuery", {"t", "true"}},
        {[](VornHwSDKAndroid& b) { b.AppOpenAdLoad(); }, "appOpenAdPreload", {}},
        {[](VornHwSDKAndroid& b) { (void)b.GetCutoutHeight(5); }, "getCutoutHeight", {"5"}},
        {[](VornHwSDKAndroid& b) { (void)b.GetLinkedList(); }, "getLinkedList", {}},
        {[](VornHwSDKAndroid& b) { (void)b.SocialFromType(); }, "socialFromType", {}},
    };
    for (const Case& c : cases) {
        plugin->ClearCalls();
        c.call(bridge);
        const std::vector<StandInCall> calls = plugin->Calls();
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].method, "bridge." + c.method);
        EXPECT_EQ(calls[0].args, c.args) << c.method;
    }

    // Reached through the interface, these are not implemented: logged, nothing sent.
    plugin->ClearCalls();
    // GetLinkedList and GetCutoutHeight reached the plugin above when called on the concrete type.
    // Through the base reference they do not, so the static type at the call decides what happens.
    VornHwSDK& asInterface = bridge;
    EXPECT_EQ(asInterface.GetLinkedList(), "");
    EXPECT_EQ(asInterface.GetCutoutHeight(5), 0);
    asInterface.SocialInvite("a", "b", "c");
    asInterface.DeleteAccount();
    EXPECT_TRUE(plugin->Calls().empty());
    EXPECT_EQ(Count("not implemented", eng::LogLevel::Error), 4);
}

TEST_F(OlderBridge, StartUpChainGoesThroughTheBridge) {
    sdk().InitVorn();
    ASSERT_EQ(plugin->Calls().size(), 1u);
    EXPECT_EQ(plugin->Calls()[0].args, (Strings{sdk().gameObject()->name(), "1.0", ""}));
    EXPECT_EQ(sdk().gameObject()->name(), "MyVornHwSDK_Old");

    plugin->ClearCalls();
    sdk().vornHwSDKCallback(R"({"event":0,"data":{"ret":1}})");
    EXPECT_EQ(plugin->Methods(), (Strings{"bridge.login", "bridge.abtestConfig"}));
    // loginCount goes up when an attempt is sent, before its result is known.
    EXPECT_EQ(sdk().loginCount, 1);

    plugin->ClearCalls();
    sdk().vornHwSDKCallback(R"({"event":1,"data":{"ret":1}})");
    EXPECT_TRUE(loader->IsOK);
    ASSERT_EQ(plugin->Methods(), Strings{"bridge.rewardAdPreload"});
    EXPECT_EQ(plugin->Calls()[0].args, Strings{sdk().rewardId});
    EXPECT_FALSE(h.log().Contains(sdk().rewardId)) << "the unit id is sent, never logged";

    // A rewarded-ad result asks for no preload here.
    plugin->ClearCalls();
    sdk().vornHwSDKCallback(R"({"event":2,"data":{"ret":1}})");
    EXPECT_TRUE(AdsMgr::Instance()->isSuccessCallback);
    EXPECT_TRUE(plugin->Calls().empty());
}

TEST_F(OlderBridge, GivesUpAfterThreeFailedLogins) {
    h.Step();
    sdk().Login();  // the first attempt, as the init result makes it
    const std::string failed = R"({"event":1,"data":{"ret":0}})";
    // Each failure below the limit leads to one retry within the next two frames. With a limit of
    // three, loginCount goes 1, 2, 3, and the third failure after the loop brings up the error
    // object instead of another attempt.
    for (int attempt = 1; attempt < MyVornHwSDK_Old::kMaxLoginRetries; ++attempt) {
        sdk().vornHwSDKCallback(failed);
        EXPECT_FALSE(error->activeSelf());
        h.Step(2);
        EXPECT_EQ(sdk().loginCount, attempt + 1) << "the retry ran";
    }
    sdk().vornHwSDKCallback(failed);
    EXPECT_TRUE(error->activeSelf());
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "Vornhw::登录失败"));
    // A retry needs at most two frames, so an unchanged count after three shows that none was
    // scheduled.
    h.Step(3);
    EXPECT_EQ(sdk().loginCount, MyVornHwSDK_Old::kMaxLoginRetries);
    // The limit includes the first attempt: three logins go out in all, not one and three more.
    EXPECT_EQ(plugin->Methods(), Strings(3, "bridge.login"));
}

TEST_F(OlderBridge, ASuccessfulLoginStartsTheCountAgain) {
    h.Step();
    // Each round fails once and then succeeds, which makes six failures over the loop. If the
    // count carried over from round to round, the limit of three would be reached on the way and
    // the error object would show.
    for (int round = 0; round < 2 * MyVornHwSDK_Old::kMaxLoginRetries; ++round) {
        sdk().Login();
        sdk().vornHwSDKCallback(R"({"event":1,"data":{"ret":0}})");
        h.Step(2);  // the retry goes out
        sdk().vornHwSDKCallback(R"({"event":1,"data":{"ret":1}})");
        ASSERT_EQ(sdk().loginCount, 0) << "round " << round;
    }
    EXPECT_FALSE(error->activeSelf());
}

}  // namespace

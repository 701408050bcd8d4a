/*
 * Exercises the answers ZepSDKDefault gives by itself, without a plugin call. Requests made before
 * the wrapper starts are held and come out in the order they were made once StartWrapper has run,
 * while the review is answered inside its own call. Each callback joins its arguments into one
 * string, so a single comparison covers both values and order.
 */
#include "publisher/plugin/zep_sdk_default.h"
#include "publisher_fixture.h"

namespace {

using Canned = PublisherTest;

TEST_F(Canned, AnswersWithoutAnyPluginThroughTheMainThread) {
    ZepSDKDefault sdk;
    std::vector<std::string> answers;
    sdk.AbtestConfig([&](int ret, std::string msg, ZepTextMap map) {
        answers.push_back(std::to_string(ret) + msg + std::to_string(map.size()));
    });
    // The version passed in comes back in the data: "1" + "android" + "2.0" + "guest" gives the
    // expected "1android2.0guest".
    sdk.Init("2.0", [&](int ret, std::string, std::optional<ZepInitData> data) {
        answers.push_back(std::to_string(ret) + (data ? data->Os + data->Appv + data->LoginTypes : "none"));
    });
    sdk.Login([&](int ret, std::string, std::optional<ZepLoginData> data) {
        answers.push_back(std::to_string(ret) + (data ? data->Uid + data->Country : "none"));
    });
    sdk.TransferLoad(
        [&](int ret, std::string msg, std::string) { answers.push_back(std::to_string(ret) + msg); });
    sdk.RequestReview(
        [&](int ret, std::string msg) { answers.push_back("review " + std::to_string(ret) + msg); });
    // Before the wrapper's object has started every answer waits for its first frame, except the review,
    // which the overload answers itself.
    EXPECT_EQ(answers, std::vector<std::string>{"review 1success"});
    StartWrapper();
    EXPECT_EQ(answers, (std::vector<std::string>{"review 1success", "1success0", "1android2.0guest",
                                                 "1qwertyuiopCN", "0not support"}));
    EXPECT_EQ(sdk.BannerAdFitHeightPx(), 50);
    EXPECT_EQ(sdk.GetLinkedList(), std::vector<std::string>{"fb"});
    EXPECT_TRUE(plugin->Calls().empty()) << "the canned set never reaches a plugin";
}

}  // namespace

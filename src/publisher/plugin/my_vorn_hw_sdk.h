#pragma once
// The one door from game code to the publisher's plugin. It runs the start-up chain the loading scene waits
// for, asks for the reward-service preload, rewarded ads, the store review and the A/B configuration, and
// pushes usage events. Every result, from the plugin or produced here, passes through one dispatcher as a
// callback text {"event":N,"data":{...}}. The init and login results are produced here with ret 1: the
// plugin is never asked to initialise or to log in.
//
// Main thread only; the plugin's answers reach it through the wrapper's main-thread queue.

#include <string>

#include "framework/singletons.h"
#include "publisher/plugin/zep_sdk.h"

class MyVornHwSDK : public SingletonAutoMono<MyVornHwSDK> {
public:
    // Login results with ret other than 1 retry this many times, then the loader's error object shows.
    static constexpr int kMaxLoginRetries = 3;
    static inline const std::string kTestABTestPath = "GameData/ABTest/TestABTest";

    // Failed login results so far.
    int loginCount = 0;
    // The rewarded-ad unit id (a setting, never logged); the live calls do not send it.
    std::string rewardId;
    std::string insertId;
    std::string bannerId;
    bool InOpenAd = false;
    int OpenAdCount = 0;

    MyVornHwSDK();

    void Awake() override;

    // Starts the chain: init result, login result (preload, ready flag), A/B request. The two plugin calls
    // wait in the wrapper's queue and go out in its object's first frame.
    void InitVorn();
    void Login();
    // The dispatcher. A text that is not a JSON object with an integer "event" and an object "data" is
    // logged and dropped.
    void vornHwSDKCallback(const std::string& result);

    void RewardAdPreload();
    void ShowRewardAd(const std::string& placement);
    void RequestReview();
    void AbtestConfig();
    void VornHwEvent(const std::string& event, const ZepTextMap& data);
    // `media` is ignored.
    void VornHwEvent(const std::string& event, const std::string& value, int media);
    // The map as a JSON object text, written by the JSON writer.
    static std::string DicToStr(const ZepTextMap& map);
    // Developer aid: dispatches the text resource "GameData/ABTest/TestABTest".
    void TestABTest();
    void ShowBannerAd();
    void StopBannerAd();

private:
    eng::Routine LoginAfter(float delay);
    void OnInit(const nlohmann::json& data);
    void OnLogin(const nlohmann::json& data);
    void OnRewardAd(const nlohmann::json& data);
    void OnAbtestConfig(nlohmann::json data);
};

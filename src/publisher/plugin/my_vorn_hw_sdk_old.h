#pragma once
// The earlier facade, over the older bridge (VornHwSDKAndroid). Nothing calls it; MyVornHwSDK replaced it.
// It dispatches the same callback texts as MyVornHwSDK, except that a successful login preloads through the
// bridge, a rewarded-ad result asks for no preload, and the retry count is raised by Login() itself.

#include <string>

#include <nlohmann/json.hpp>

#include "framework/singletons.h"

class MyVornHwSDK_Old : public SingletonAutoMono<MyVornHwSDK_Old> {
public:
    static constexpr int kMaxLoginRetries = 3;
    // Sent to the bridge's "init" as the engine's version; our engine has no release number of its own.
    static inline const std::string kEngineVersion = "1.0";

    // Login attempts since the last successful one.
    int loginCount = 0;
    bool InOpenAd = false;
    int OpenAdCount = 0;
    // The rewarded-ad unit id (a setting, never logged).
    std::string rewardId;
    std::string insertId;
    std::string bannerId;

    MyVornHwSDK_Old();

    void Awake() override;

    void InitVorn();
    // Counts the attempt, then asks the bridge.
    void Login();
    void rewardAdPreload();
    void ShowRewardAd(const std::string& placement);
    void ShowBannerAd();
    void StopBannerAd();
    void AbtestConfig();
    void RequestReview();
    void VornHwEvent(const std::string& event, const std::string& value, bool media);
    // A text that is not a JSON object with an integer "event" is logged and dropped.
    void vornHwSDKCallback(const std::string& result);
    void TestABTest();

private:
    eng::Routine LoginAfter(float delay);
    template <typename Facade>
    friend void DispatchVornCallback(Facade& facade, const std::string& result);
    void OnInit(const nlohmann::json& data);
    void OnLogin(const nlohmann::json& data);
    void OnRewardAd(const nlohmann::json& data);
};

#pragma once
// The one door from game code to the publisher's plugin. It runs the start-up chain the loading scene waits
// for, asks for the reward-service preload, rewarded ads, the store review and the A/B configuration, and
// pushes usage events. Every result, from the plugin or produced here, passes through one dispatcher as a
// callback text {"event":N,"data":{...}}. The init and login results are produced here with ret 1: the
// plugin is never asked to initialise or to log in.
//
// Main thread only; the plugin's answers reach it through the wrapper's main-thread queue.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/singletons.h"
#include "publisher/plugin/zep_sdk.h"

class MyVornHwSDK : public SingletonAutoMono<MyVornHwSDK> {
public:
    // Login results with ret other than 1 retry this many times in a row, then the loader's error object
    // shows.
    static constexpr int kMaxLoginRetries = 3;

    class LJson;

    // Failed login results since the last successful one.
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
    template <typename Facade>
    friend void DispatchVornCallback(Facade& facade, const std::string& result);
    void OnInit(const nlohmann::json& data);
    void OnLogin(const nlohmann::json& data);
    void OnRewardAd(const nlohmann::json& data);
};

// The page banner request of both facades: a JSON array of one banner at the bottom of the screen.
std::string VornPageBannerList(const std::string& bannerId);

// A small JSON text builder; nothing in the game uses it. Members keep the order they were first set in.
// Nothing is escaped, so its text is valid JSON only for plain texts (no quotes, backslashes or control
// characters): never feed it outside data.
class MyVornHwSDK::LJson {
public:
    template <typename V>
    using Members = std::vector<std::pair<std::string, V>>;

    LJson() = default;

    LJson& AddLjson(const std::string& key, std::string value);
    LJson& AddLjson(const std::string& key, std::vector<std::string> values);
    LJson& AddLjson(const std::string& key, LJson value);
    LJson& AddLjson(const std::string& key, std::vector<LJson> values);

    // Reads and writes the plain pairs; reading a key that is not there adds it empty.
    std::string& operator[](const std::string& key);

    // {"k":"v",...,"arr":["a"],...,"child":{...},...,"list":[{...}]}: plain pairs, arrays, nested builders,
    // lists of builders.
    std::string ToString() const;
    // {"event":<event>,"data":<ToString()>}
    std::string AddEventToString(int event) const;

    Members<std::string> json;
    // Made on the first AddLjson of their kind.
    std::unique_ptr<Members<std::vector<std::string>>> jsonArray;
    std::unique_ptr<Members<LJson>> lJson;
    std::unique_ptr<Members<std::vector<LJson>>> lJsonList;

    LJson(const LJson& other);
    LJson& operator=(const LJson& other);
    LJson(LJson&&) noexcept = default;
    LJson& operator=(LJson&&) noexcept = default;
};

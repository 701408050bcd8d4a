/*
 * Forwards each request to VornHwSDKAndroid and handles the answers as callback texts given to
 * vornHwSDKCallback. InitVorn only asks for the start; a successful init result leads through
 * OnInit to the login and A/B requests, and a successful login to the preload and the ready mark.
 * Login and OnLogin share loginCount, which sets how often a failed login is tried again.
 */
#include "publisher/plugin/my_vorn_hw_sdk_old.h"

#include <optional>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"
#include "publisher/plugin/publisher_settings.h"
#include "publisher/plugin/vorn_callback_text.h"
#include "publisher/plugin/vorn_hw_sdk_android.h"
#include "publisher/plugin/vorn_hw_sdk_data.h"

namespace {

constexpr const char* kLoginRoutine = "Login";

}  // namespace

MyVornHwSDK_Old::MyVornHwSDK_Old() : rewardId(PublisherSettings::RewardUnitId()) {}

void MyVornHwSDK_Old::Awake() {
    eng::KeepAcrossLoads(gameObject());
}

void MyVornHwSDK_Old::InitVorn() {
    // Without a game object the bridge gets an empty name instead of a null access here.
    VornHwSDKAndroid::instance.Init(gameObject() ? gameObject()->name() : std::string(), kEngineVersion, "");
}

void MyVornHwSDK_Old::Login() {
    // Counting at the request makes the limit one of attempts: after a fresh start failures at
    // counts 1 and 2 retry, and the third failure finds 3 and gives up. MyVornHwSDK counts
    // failures instead and allows three retries after the first.
    ++loginCount;
    VornHwSDKAndroid::instance.Login();
}

void MyVornHwSDK_Old::rewardAdPreload() {
    VornHwSDKAndroid::instance.RewardAdPreload(rewardId);
}

void MyVornHwSDK_Old::ShowRewardAd(const std::string& placement) {
    VornHwSDKAndroid::instance.RewardAdShow(rewardId, placement, "");
}

void MyVornHwSDK_Old::ShowBannerAd() {
    VornHwSDKAndroid::instance.PageBannerAdShow(VornPageBannerList(bannerId));
}

void MyVornHwSDK_Old::StopBannerAd() {
    VornHwSDKAndroid::instance.PageBannerAdShow(R"("")");
}

void MyVornHwSDK_Old::AbtestConfig() {
    VornHwSDKAndroid::instance.AbtestConfig();
}

void MyVornHwSDK_Old::RequestReview() {
    VornHwSDKAndroid::instance.RequestReview();
}

void MyVornHwSDK_Old::VornHwEvent(const std::string& event, const std::string& value, bool media) {
    VornHwSDKAndroid::instance.PushEvent(event, value, media);
}

void MyVornHwSDK_Old::vornHwSDKCallback(const std::string& result) {
    DispatchVornCallback(*this, result);
}

void MyVornHwSDK_Old::OnInit(const nlohmann::json& data) {
    // A failed init ends the chain: neither the login nor the A/B configuration is requested.
    if (!VornInitSucceeded(data)) return;
    Login();
    AbtestConfig();
}

void MyVornHwSDK_Old::OnLogin(const nlohmann::json& data) {
    std::optional<VornHwLoginData> login = ReadVornData<VornHwLoginData>(data, 1);
    // Unreadable login data changes nothing: no retry starts and the count stays.
    if (!login) return;
    if (login->ret == 1) {
        // The retry rule counts consecutive failures: a login that worked starts the count again.
        loginCount = 0;
        eng::Log::Warning("Vornhw::登录调用成功");
        rewardAdPreload();
        MarkVornReady();
        return;
    }
    if (loginCount < kMaxLoginRetries) {
        eng::Log::Warning("Vornhw::登录失败重连 " + std::to_string(loginCount));
        // The count is not raised here because Login does it once the delay is over; raising it in
        // both places would use up the attempts twice as fast.
        if (!StartCoroutine(kLoginRoutine, LoginAfter(eng::Time::deltaTime())))
            eng::Log::Error("Vornhw::登录重连无法开始");
        return;
    }
    ShowVornLoginFailed();
    // Cancels a retry still waiting under this name, so no further attempt follows the error.
    StopCoroutine(kLoginRoutine);
}

eng::Routine MyVornHwSDK_Old::LoginAfter(float delay) {
    co_await eng::WaitSeconds(delay);
    Login();
}

// Unlike the live facade, the earlier one asks for no preload after an ad.
void MyVornHwSDK_Old::OnRewardAd(const nlohmann::json& data) {
    ApplyVornRewardResult(data);
}

void MyVornHwSDK_Old::TestABTest() {
    // The loaded text takes the same path as a bridge answer, so it can change the login state
    // too; nothing happens when there is no text.
    if (std::optional<std::string> text = LoadVornTestText()) vornHwSDKCallback(*text);
}

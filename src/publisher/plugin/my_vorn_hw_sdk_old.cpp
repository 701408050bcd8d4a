#include "publisher/plugin/my_vorn_hw_sdk_old.h"

#include <optional>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "framework/boot/load_test.h"
#include "publisher/abtest/ab_test.h"
#include "publisher/offers/ads_mgr.h"
#include "publisher/plugin/log_redact.h"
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
    VornHwSDKAndroid::instance.Init(gameObject() ? gameObject()->name() : std::string(), kEngineVersion, "");
}

void MyVornHwSDK_Old::Login() {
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
    eng::Log::Warning("回调入口:" + RedactCallbackText(result));
    std::optional<VornCallbackText> callback = ParseVornCallback(result);
    if (!callback) {
        eng::Log::Error("Vornhw::回调格式错误, dropped (" + std::to_string(result.size()) + " bytes)");
        return;
    }
    switch (static_cast<VornHwSDKEvent>(callback->event)) {
        case VornHwSDKEvent::Init:
            OnInit(callback->data);
            break;
        case VornHwSDKEvent::Login:
            OnLogin(callback->data);
            break;
        case VornHwSDKEvent::RewardAd:
            OnRewardAd(callback->data);
            break;
        case VornHwSDKEvent::RequestReview:
            eng::Log::Warning("Vornhw::收到评价回调");
            break;
        case VornHwSDKEvent::AbtestConfig:
            OnAbtestConfig(std::move(callback->data));
            break;
        default:
            break;
    }
}

void MyVornHwSDK_Old::OnInit(const nlohmann::json& data) {
    eng::Log::Warning("Vornhw::初始化调用成功");
    std::optional<VornHwInitData> init = ReadVornData<VornHwInitData>(data, 0);
    if (!init) return;
    if (init->ret == 1) {
        Login();
        AbtestConfig();
    } else {
        eng::Log::Error("Vornhw::初始化失败");
    }
}

void MyVornHwSDK_Old::OnLogin(const nlohmann::json& data) {
    std::optional<VornHwLoginData> login = ReadVornData<VornHwLoginData>(data, 1);
    if (!login) return;
    if (login->ret == 1) {
        eng::Log::Warning("Vornhw::登录调用成功");
        rewardAdPreload();
        if (Load_test* loader = Load_test::instance.get()) loader->IsOK = true;
        return;
    }
    if (loginCount < kMaxLoginRetries) {
        eng::Log::Warning("Vornhw::登录失败重连 " + std::to_string(loginCount));
        if (!StartCoroutine(kLoginRoutine, LoginAfter(eng::Time::deltaTime())))
            eng::Log::Error("Vornhw::登录重连无法开始");
        return;
    }
    eng::Log::Error("Vornhw::登录失败");
    if (Load_test* loader = Load_test::instance.get())
        if (eng::GameObject* error = loader->Error.get()) error->SetActive(true);
    StopCoroutine(kLoginRoutine);
}

eng::Routine MyVornHwSDK_Old::LoginAfter(float delay) {
    co_await eng::WaitSeconds(delay);
    Login();
}

void MyVornHwSDK_Old::OnRewardAd(const nlohmann::json& data) {
    std::optional<VornHwRewardadData> reward = ReadVornData<VornHwRewardadData>(data, 2);
    if (!reward) return;
    if (reward->ret == 1) {
        eng::Log::Warning("Vornhw::观看激励广告给予奖励成功");
        if (AdsMgr* ads = AdsMgr::Instance()) ads->isSuccessCallback = true;
    } else {
        eng::Log::Warning("Vornhw::观看激励广告给予奖励失败");
    }
}

void MyVornHwSDK_Old::OnAbtestConfig(nlohmann::json data) {
    if (data.is_object()) UnquoteVornSwitches(data);
    std::optional<VornHwAbtestConfig> config = ReadVornData<VornHwAbtestConfig>(data, 13);
    if (!config || config->ret != 1) return;
    ABTest::InitContent(config->content);
    eng::Log::Warning("Vornhw::AbtestConfig 回调");
}

void MyVornHwSDK_Old::TestABTest() {
    std::optional<std::string> text = eng::Resources::LoadText(MyVornHwSDK::kTestABTestPath);
    if (!text) return;
    const auto first = text->find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        vornHwSDKCallback("");
        return;
    }
    const auto last = text->find_last_not_of(" \t\r\n\f\v");
    vornHwSDKCallback(text->substr(first, last - first + 1));
}

/*
 * Turns plugin answers and locally produced results into callback texts and hands them to
 * DispatchVornCallback, which as a friend can reach the private On handlers. InitVorn leads to
 * OnInit, which starts the login and the A/B request; OnLogin then preloads an ad and marks the
 * publisher ready, or retries. Plugin answers can arrive late, so their callbacks hold a handle to
 * the facade and fall back to the current instance.
 */
#include "publisher/plugin/my_vorn_hw_sdk.h"

#include <utility>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "publisher/plugin/publisher_settings.h"
#include "publisher/plugin/vorn_callback_text.h"
#include "publisher/plugin/vorn_hw_sdk_android.h"
#include "publisher/plugin/vorn_hw_sdk_data.h"

namespace {

// Starting and stopping the retry must use the same name, or StopCoroutine would not find it.
constexpr const char* kLoginRoutine = "Login";

}  // namespace

MyVornHwSDK::MyVornHwSDK() : rewardId(PublisherSettings::RewardUnitId()) {}

void MyVornHwSDK::Awake() {
    eng::KeepAcrossLoads(gameObject());
}

void MyVornHwSDK::InitVorn() {
    vornHwSDKCallback(R"({"event":0,"data":{"ret":1,"msg":"123"}})");
}

void MyVornHwSDK::Login() {
    // With ret 1 OnLogin takes its success branch. The retry branch needs a text from elsewhere,
    // such as the one TestABTest loads.
    vornHwSDKCallback(R"({"event":1,"data":{"ret":1,"msg":"123"}})");
}

void MyVornHwSDK::vornHwSDKCallback(const std::string& result) {
    DispatchVornCallback(*this, result);
}

void MyVornHwSDK::OnInit(const nlohmann::json& data) {
    if (!VornInitSucceeded(data)) return;
    Login();
    AbtestConfig();
}

void MyVornHwSDK::OnLogin(const nlohmann::json& data) {
    std::optional<VornHwLoginData> login = ReadVornData<VornHwLoginData>(data, 1);
    // Login data that cannot be read ends here: it neither marks the publisher ready nor counts as
    // a failure.
    if (!login) return;
    if (login->ret == 1) {
        // The retry rule counts consecutive failures: a login that worked starts the count again.
        loginCount = 0;
        eng::Log::Warning("Vornhw::登录调用成功");
        RewardAdPreload();
        MarkVornReady();
        return;
    }
    // With a limit of 3, failures that find the count at 0, 1 and 2 each start a retry; the fourth
    // in a row finds 3 and shows the error.
    if (loginCount < kMaxLoginRetries) {
        eng::Log::Warning("Vornhw::登录失败重连 " + std::to_string(loginCount));
        // Counted here, so a login that keeps failing gives up instead of retrying every frame for ever.
        ++loginCount;
        // The delay is the last frame's duration, so the retry comes about one frame later.
        if (!StartCoroutine(kLoginRoutine, LoginAfter(eng::Time::deltaTime())))
            eng::Log::Error("Vornhw::登录重连无法开始");
        return;
    }
    ShowVornLoginFailed();
    // Drops a retry that may still be waiting, so that it cannot log in after the error is shown.
    // The count stays at its limit until a login succeeds.
    StopCoroutine(kLoginRoutine);
}

eng::Routine MyVornHwSDK::LoginAfter(float delay) {
    co_await eng::WaitSeconds(delay);
    Login();
}

void MyVornHwSDK::OnRewardAd(const nlohmann::json& data) {
    if (ApplyVornRewardResult(data)) RewardAdPreload();
}

void MyVornHwSDK::RewardAdPreload() {
    ZepSDK::instance.RewardAdPreload([](int ret, std::string, std::string) {
        if (ret == 1)
            eng::Log::Info("VornHw::广告预加载成功！！");
        else
            eng::Log::Warning("VornHw::广告预加载失败！！");
    });
}

void MyVornHwSDK::ShowRewardAd(const std::string& placement) {
    eng::Ref<MyVornHwSDK> self(this);
    ZepSDK::instance.RewardAdShow(placement, [self](int ret, std::string, std::string) {
        // If the facade that asked is gone, the answer goes to the current instance, so a reward
        // is not lost with the old object.
        MyVornHwSDK* facade = self ? self.get() : MyVornHwSDK::Instance();
        if (!facade) return;
        VornHwLoginData result;
        result.ret = ret;
        // The literal opens the outer object and the last brace closes it. Only ret is carried
        // over from the plugin's answer; its two strings are dropped.
        facade->vornHwSDKCallback(R"({"event":2,"data":)" + eng::Json::Write(result) + "}");
    });
}

void MyVornHwSDK::RequestReview() {
    ZepSDK::instance.RequestReview();
}

void MyVornHwSDK::AbtestConfig() {
    eng::Ref<MyVornHwSDK> self(this);
    ZepSDK::instance.AbtestConfig([self](int ret, std::string, ZepTextMap map) {
        eng::Log::Info("VornHw::AbtestConfig回调");
        // Building or dispatching the text may throw; a standard exception is logged here instead
        // of escaping into the plugin wrapper that runs this callback.
        try {
            if (map.empty()) {
                eng::Log::Info("VornHw::AbtestConfig字典 data 为空字典");
                return;
            }
            MyVornHwSDK* facade = self ? self.get() : MyVornHwSDK::Instance();
            if (!facade) return;
            // The map goes in as a nested object, not as a quoted string: ret 1 with a=x gives
            // {"event":13,"data":{"ret":1,"content":{"a":"x"}}}.
            facade->vornHwSDKCallback(R"({"event":13,"data":{"ret":)" + std::to_string(ret) +
                                      R"(,"content":)" + DicToStr(map) + "}}");
        } catch (const std::exception& error) {
            eng::Log::Error(std::string("VornHw::AbtestConfig回调错误 ") + error.what());
        }
    });
}

void MyVornHwSDK::VornHwEvent(const std::string& event, const ZepTextMap& data) {
    ZepSDK::instance.PushEvent(event, data);
}

void MyVornHwSDK::VornHwEvent(const std::string& event, const std::string& value, int media) {
    (void)media;
    ZepTextMap map;
    // The event name is also the key of its only value: event "level" with value "5" is pushed
    // with the map level=5.
    map[event] = value;
    VornHwEvent(event, map);
}

std::string MyVornHwSDK::DicToStr(const ZepTextMap& map) {
    return ZepTextMapToJson(map);
}

void MyVornHwSDK::TestABTest() {
    if (std::optional<std::string> text = LoadVornTestText()) vornHwSDKCallback(*text);
}

std::string VornPageBannerList(const std::string& bannerId) {
    nlohmann::ordered_json banner = nlohmann::ordered_json::object();
    banner["pname"] = "Banner";
    banner["uniondId"] = bannerId;
    banner["index"] = "0";
    banner["width"] = "1080";
    banner["height"] = "100";
    banner["x"] = "0";
    // On a screen 1920 high this gives "1800"; with the height of 100 the banner ends 20 above the
    // bottom edge. Numbers are written as texts throughout the request.
    banner["y"] = std::to_string(eng::Device::ScreenHeight() - 120);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    list.push_back(std::move(banner));
    // The replace handler substitutes invalid UTF-8 in the banner id, where the default handler
    // would throw.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void MyVornHwSDK::ShowBannerAd() {
    VornHwSDKAndroid::instance.PageBannerAdShow(VornPageBannerList(bannerId));
}

void MyVornHwSDK::StopBannerAd() {
    VornHwSDKAndroid::instance.PageBannerAdShow(R"("")");
}

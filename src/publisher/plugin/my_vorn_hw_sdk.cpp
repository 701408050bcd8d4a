#include "publisher/plugin/my_vorn_hw_sdk.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "framework/boot/load_test.h"
#include "publisher/abtest/ab_test.h"
#include "publisher/offers/ads_mgr.h"
#include "publisher/plugin/log_redact.h"
#include "publisher/plugin/publisher_settings.h"
#include "publisher/plugin/vorn_hw_sdk_android.h"
#include "publisher/plugin/vorn_hw_sdk_data.h"

namespace {

constexpr const char* kLoginRoutine = "Login";

struct CallbackText {
    int event = 0;
    nlohmann::json data;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The event number and the data object of a callback text, or nothing when the text is not of that form.
std::optional<CallbackText> ParseCallback(const std::string& text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    auto event = document.find("event");
    if (event == document.end() || !event->is_number_integer()) return std::nullopt;
    const auto number = event->get<std::int64_t>();
    if (!std::in_range<int>(number)) return std::nullopt;
    CallbackText parsed;
    parsed.event = static_cast<int>(number);
    for (auto& [key, value] : document.items()) {
        if (EqualsIgnoreCase(key, "data")) {
            parsed.data = std::move(value);
            break;
        }
    }
    return parsed;
}

template <typename T>
std::optional<T> ReadData(const nlohmann::json& data, int event) {
    if (!data.is_object()) {
        eng::Log::Error("Vornhw::回调数据不是对象, event " + std::to_string(event));
        return std::nullopt;
    }
    return eng::json_detail::ReadDocument<T>(data, "callback data");
}

// The plugin hands every switch over as quoted decimal text ("income":"2"); the record holds integers.
void UnquoteSwitches(nlohmann::json& data) {
    auto content = data.find("content");
    if (content == data.end() || !content->is_object()) return;
    for (auto& [key, value] : content->items()) {
        if (!value.is_string()) continue;
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (first != last && *first == '+') ++first;
        auto [end, error] = std::from_chars(first, last, number);
        if (error == std::errc() && end == last && first != last) value = number;
    }
}

}  // namespace

MyVornHwSDK::MyVornHwSDK() : rewardId(PublisherSettings::RewardUnitId()) {}

void MyVornHwSDK::Awake() {
    eng::KeepAcrossLoads(gameObject());
}

void MyVornHwSDK::InitVorn() {
    vornHwSDKCallback(R"({"event":0,"data":{"ret":1,"msg":"123"}})");
}

void MyVornHwSDK::Login() {
    vornHwSDKCallback(R"({"event":1,"data":{"ret":1,"msg":"123"}})");
}

void MyVornHwSDK::vornHwSDKCallback(const std::string& result) {
    eng::Log::Warning("回调入口:" + RedactCallbackText(result));
    std::optional<CallbackText> callback = ParseCallback(result);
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

void MyVornHwSDK::OnInit(const nlohmann::json& data) {
    eng::Log::Warning("Vornhw::初始化调用成功");
    std::optional<VornHwInitData> init = ReadData<VornHwInitData>(data, 0);
    if (!init) return;
    if (init->ret == 1) {
        Login();
        AbtestConfig();
    } else {
        eng::Log::Error("Vornhw::初始化失败");
    }
}

void MyVornHwSDK::OnLogin(const nlohmann::json& data) {
    std::optional<VornHwLoginData> login = ReadData<VornHwLoginData>(data, 1);
    if (!login) return;
    if (login->ret == 1) {
        eng::Log::Warning("Vornhw::登录调用成功");
        RewardAdPreload();
        if (Load_test* loader = Load_test::instance.get()) loader->IsOK = true;
        return;
    }
    if (loginCount < kMaxLoginRetries) {
        eng::Log::Warning("Vornhw::登录失败重连 " + std::to_string(loginCount));
        // Counted here, so a login that keeps failing gives up instead of retrying every frame for ever.
        ++loginCount;
        if (!StartCoroutine(kLoginRoutine, LoginAfter(eng::Time::deltaTime())))
            eng::Log::Error("Vornhw::登录重连无法开始");
        return;
    }
    eng::Log::Error("Vornhw::登录失败");
    if (Load_test* loader = Load_test::instance.get())
        if (eng::GameObject* error = loader->Error.get()) error->SetActive(true);
    StopCoroutine(kLoginRoutine);
}

eng::Routine MyVornHwSDK::LoginAfter(float delay) {
    co_await eng::WaitSeconds(delay);
    Login();
}

void MyVornHwSDK::OnRewardAd(const nlohmann::json& data) {
    std::optional<VornHwRewardadData> reward = ReadData<VornHwRewardadData>(data, 2);
    if (!reward) return;
    if (reward->ret == 1) {
        eng::Log::Warning("Vornhw::观看激励广告给予奖励成功");
        if (AdsMgr* ads = AdsMgr::Instance()) ads->isSuccessCallback = true;
    } else {
        eng::Log::Warning("Vornhw::观看激励广告给予奖励失败");
    }
    RewardAdPreload();
}

void MyVornHwSDK::OnAbtestConfig(nlohmann::json data) {
    if (data.is_object()) UnquoteSwitches(data);
    std::optional<VornHwAbtestConfig> config = ReadData<VornHwAbtestConfig>(data, 13);
    if (!config || config->ret != 1) return;
    ABTest::InitContent(config->content);
    eng::Log::Warning("Vornhw::AbtestConfig 回调");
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
        MyVornHwSDK* facade = self ? self.get() : MyVornHwSDK::Instance();
        if (!facade) return;
        VornHwLoginData result;
        result.ret = ret;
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
        try {
            if (map.empty()) {
                eng::Log::Info("VornHw::AbtestConfig字典 data 为空字典");
                return;
            }
            MyVornHwSDK* facade = self ? self.get() : MyVornHwSDK::Instance();
            if (!facade) return;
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
    map[event] = value;
    VornHwEvent(event, map);
}

std::string MyVornHwSDK::DicToStr(const ZepTextMap& map) {
    return ZepTextMapToJson(map);
}

void MyVornHwSDK::TestABTest() {
    std::optional<std::string> text = eng::Resources::LoadText(kTestABTestPath);
    if (!text) return;
    const auto first = text->find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        vornHwSDKCallback("");
        return;
    }
    const auto last = text->find_last_not_of(" \t\r\n\f\v");
    vornHwSDKCallback(text->substr(first, last - first + 1));
}

void MyVornHwSDK::ShowBannerAd() {
    nlohmann::ordered_json banner = nlohmann::ordered_json::object();
    banner["pname"] = "Banner";
    banner["uniondId"] = bannerId;
    banner["index"] = "0";
    banner["width"] = "1080";
    banner["height"] = "100";
    banner["x"] = "0";
    banner["y"] = std::to_string(eng::Device::ScreenHeight() - 120);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    list.push_back(std::move(banner));
    VornHwSDKAndroid::instance.PageBannerAdShow(
        list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void MyVornHwSDK::StopBannerAd() {
    VornHwSDKAndroid::instance.PageBannerAdShow(R"("")");
}

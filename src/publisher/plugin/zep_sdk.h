#pragma once
// The game-side wrapper of the publisher's plugin.
//
//   ZepSDKBase     the operation set, its convenience overloads and the answer parsers
//   ZepSDKAndroid  the operations as calls of the plugin's entry class (vorn_plugin.h)
//   ZepSDK         the one instance game code uses: ZepSDK::instance
//
// Calls that return a value reach the plugin at once on the calling thread. Every other call goes through
// CallStatic: at once on the main thread, queued for it from any other thread (zep_sdk_behaviour.h). Each
// answer is handed to the main thread before its parser and action run.

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "publisher/plugin/vorn_plugin.h"
#include "publisher/plugin/zep_records.h"

// A text-to-text map that keeps the order in which its pairs were added.
using ZepTextMap = nlohmann::ordered_map<std::string, std::string>;

template <typename T>
using ZepAction = std::function<void(int ret, std::string msg, T data)>;
using ZepActionNoData = std::function<void(int ret, std::string msg)>;
using ZepLoginAction = ZepAction<std::optional<ZepLoginData>>;

// The map as a JSON object of texts, written by the JSON writer (so every text is escaped).
std::string ZepTextMapToJson(const ZepTextMap& map);

class ZepSDKBase {
public:
    virtual ~ZepSDKBase() = default;

    // ---- the operation set, in slot order ----
    virtual void Init(const ZepInitOptions& options, ZepAction<std::optional<ZepInitData>> action) = 0;
    virtual void AbtestConfig(ZepAction<ZepTextMap> action) = 0;
    virtual void PushEvent(const std::string& event, const ZepTextMap& data) = 0;
    virtual std::string GetPrivacyURL() = 0;
    virtual std::string GetUserURL() = 0;
    virtual void Login(ZepLoginAction loginAction, std::nullptr_t none) = 0;
    virtual void CustomLoginToken(ZepLoginAction loginAction, std::nullptr_t none) = 0;
    virtual void CustomLogin(const std::string& type, ZepLoginAction loginAction, std::nullptr_t none) = 0;
    virtual void Logout(ZepActionNoData action) = 0;
    virtual void Link(const std::string& type, ZepActionNoData action) = 0;
    virtual void LinkSwitch(int ok, ZepLoginAction action) = 0;
    virtual std::optional<std::vector<std::string>> GetLinkedList() = 0;
    virtual void UpdateUser(const std::string& name, const std::string& photo, ZepActionNoData action) = 0;
    virtual ZepGetUserData GetUser() = 0;
    virtual void RewardAdPreload(const std::string& unionId, ZepAction<std::string> action) = 0;
    virtual void RewardAdShow(const std::string& unionId, const std::string& pname,
                              ZepAction<std::string> action) = 0;
    virtual void FullVideoAdPreload(const std::string& unionId) = 0;
    virtual void FullVideoAdShow(const std::string& unionId, const std::string& pname, bool skipLoading,
                                 ZepAction<std::string> action) = 0;
    virtual int BannerAdFitHeightPx() = 0;
    virtual void BannerAdInit(const std::vector<ZepBannerOptions>& options) = 0;
    virtual void BannerAdShow(const std::vector<std::string>& names) = 0;
    virtual void AppOpenAdLoad() = 0;
    virtual void AppOpenAdStart(const std::string& pname, ZepAction<std::string> action) = 0;
    virtual void AppOpenAdStop() = 0;
    virtual void RequestReview() = 0;
    virtual void SocialInvite(const std::string& type, const std::optional<std::string>& name,
                              const std::optional<std::string>& ext, ZepActionNoData action) = 0;
    virtual void SocialInviteCount(const std::optional<std::string>& name, ZepAction<int> action) = 0;
    virtual void SocialFrom(ZepAction<std::optional<ZepSocialInviteFromData>> action) = 0;
    virtual void SocialInviteReward(ZepActionNoData action) = 0;
    virtual void LbScore(int score) = 0;
    virtual void LbQueryInit(const ZepLbQueryOptions& options) = 0;
    virtual void LbGlobalQuery(int up, ZepAction<std::vector<ZepLbQueryData>> action) = 0;
    virtual void TransferSave(const std::string& data, ZepActionNoData action) = 0;
    virtual void TransferLoad(ZepAction<std::string> action) = 0;
    virtual void LocalSetString(const std::string& key, const std::string& value) = 0;
    virtual std::string LocalGetString(const std::string& key) = 0;

    // ---- overloads ----
    void Init(const std::string& appv, ZepAction<std::optional<ZepInitData>> action);
    void Login(ZepLoginAction loginAction);
    void CustomLoginToekn(ZepLoginAction loginAction);
    void CustomLogin(const std::string& type, ZepLoginAction loginAction);
    // The unit id is dropped: the plugin knows its own.
    void RewardAdPreload();
    void RewardAdPreload(const std::string& unionId);
    void RewardAdPreload(ZepAction<std::string> action);
    void RewardAdShow(const std::string& pname, ZepAction<std::string> action);
    void FullVideoAdPreload();
    void FullVideoAdShow(const std::string& pname, ZepAction<std::string> action);
    void FullVideoAdShow(const std::string& unionId, const std::string& pname, ZepAction<std::string> action);
    void BannerAdInit(const std::string& pname);
    void BannerAdInit(const std::string& pname, const std::string& unionId);
    void BannerAdInit(const std::string& pname, ZepBannerOptions::BannerPosition position,
                      const eng::Color& colour);
    void BannerAdInit(const std::string& pname, const std::string& unionId, float r, float g, float b,
                      float a);
    void BannerAdShow(const std::string& pname);
    void AppOpenAdStart(ZepAction<std::string> action);
    // The plugin gives no answer; the action is called at once with 1 and "success".
    void RequestReview(ZepActionNoData action);
    void SocialInvite(const std::string& type, ZepActionNoData action);
    void SocialInvite(const std::string& type, const std::string& name, ZepActionNoData action);
    void SocialInvite(ZepAction<int> countAction);
    void LbGlobalQuery(ZepAction<std::vector<ZepLbQueryData>> action);

    // ---- parsers ----
    static std::string ParseString(const std::string* text);
    static std::string ParseString(const std::string& text) { return text; }
    // 0 for an empty text, and (logged) for one that is not a decimal integer.
    static int ParseInt(const std::string& text);
    // Every member of a JSON object as its text (ZepJsonText), in the document's order; on failure logs
    // "ParseDictionary exception - " and gives what it gathered.
    static ZepTextMap ParseDictionary(const std::string& text);
    // A JSON array of texts (the linked account types); empty for an empty text; none (logged as
    // "getLinkedList exception - ") for anything else.
    static std::optional<std::vector<std::string>> ParseTextList(const std::string& text);
};

class ZepSDKAndroid : public ZepSDKBase {
public:
    // The callback object of answers with data: parsed and acted on, on the main thread.
    template <typename T>
    class AndroidCallback : public VornPluginCallback {
    public:
        AndroidCallback(ZepAction<T> action, std::function<T(const std::string&)> parser)
            : action(std::move(action)), parser(std::move(parser)) {}
        void onFinish(int ret, std::string msg, std::string callbackData) override;

        ZepAction<T> action;
        std::function<T(const std::string&)> parser;
    };

    class AndroidCallbackNoData : public VornPluginCallback {
    public:
        explicit AndroidCallbackNoData(ZepActionNoData action) : action(std::move(action)) {}
        void onFinish(int ret, std::string msg, std::string callbackData) override;

        ZepActionNoData action;
    };

    using ZepSDKBase::AppOpenAdStart;
    using ZepSDKBase::BannerAdInit;
    using ZepSDKBase::BannerAdShow;
    using ZepSDKBase::CustomLogin;
    using ZepSDKBase::FullVideoAdPreload;
    using ZepSDKBase::FullVideoAdShow;
    using ZepSDKBase::Init;
    using ZepSDKBase::LbGlobalQuery;
    using ZepSDKBase::Login;
    using ZepSDKBase::RequestReview;
    using ZepSDKBase::RewardAdPreload;
    using ZepSDKBase::RewardAdShow;
    using ZepSDKBase::SocialInvite;

    void Init(const ZepInitOptions& options, ZepAction<std::optional<ZepInitData>> action) override;
    void AbtestConfig(ZepAction<ZepTextMap> action) override;
    // An empty event name sends nothing.
    void PushEvent(const std::string& event, const ZepTextMap& data) override;
    std::string GetPrivacyURL() override;
    std::string GetUserURL() override;
    void Login(ZepLoginAction loginAction, std::nullptr_t none) override;
    void CustomLoginToken(ZepLoginAction loginAction, std::nullptr_t none) override;
    void CustomLogin(const std::string& type, ZepLoginAction loginAction, std::nullptr_t none) override;
    void Logout(ZepActionNoData action) override;
    void Link(const std::string& type, ZepActionNoData action) override;
    void LinkSwitch(int ok, ZepLoginAction action) override;
    std::optional<std::vector<std::string>> GetLinkedList() override;
    void UpdateUser(const std::string& name, const std::string& photo, ZepActionNoData action) override;
    ZepGetUserData GetUser() override;
    void RewardAdPreload(const std::string& unionId, ZepAction<std::string> action) override;
    void RewardAdShow(const std::string& unionId, const std::string& pname,
                      ZepAction<std::string> action) override;
    void FullVideoAdPreload(const std::string& unionId) override;
    void FullVideoAdShow(const std::string& unionId, const std::string& pname, bool skipLoading,
                         ZepAction<std::string> action) override;
    int BannerAdFitHeightPx() override;
    void BannerAdInit(const std::vector<ZepBannerOptions>& options) override;
    void BannerAdShow(const std::vector<std::string>& names) override;
    void AppOpenAdLoad() override;
    void AppOpenAdStart(const std::string& pname, ZepAction<std::string> action) override;
    void AppOpenAdStop() override;
    void RequestReview() override;
    void SocialInvite(const std::string& type, const std::optional<std::string>& name,
                      const std::optional<std::string>& ext, ZepActionNoData action) override;
    void SocialInviteCount(const std::optional<std::string>& name, ZepAction<int> action) override;
    void SocialFrom(ZepAction<std::optional<ZepSocialInviteFromData>> action) override;
    void SocialInviteReward(ZepActionNoData action) override;
    void LbScore(int score) override;
    void LbQueryInit(const ZepLbQueryOptions& options) override;
    void LbGlobalQuery(int up, ZepAction<std::vector<ZepLbQueryData>> action) override;
    void TransferSave(const std::string& data, ZepActionNoData action) override;
    void TransferLoad(ZepAction<std::string> action) override;
    void LocalSetString(const std::string& key, const std::string& value) override;
    std::string LocalGetString(const std::string& key) override;

    // At once on the main thread, else queued for it.
    static void CallStatic(std::string method, VornPluginArgs args);

    // s, or "" for none; nothing calls it.
    static std::string getString(const std::string* s) { return s ? *s : std::string(); }
};

class ZepSDK : public ZepSDKAndroid {
public:
    static ZepSDK instance;
    static ZepSDK& Instance() { return instance; }
    static const std::string& SdkName() { return _sdkName; }
    static const std::string& Version() { return _version; }

private:
    static inline const std::string _sdkName = "VornHwSDK";
    static inline const std::string _version = "1.0.0";
};

// ---- template members ----

void ZepRunOnMainThread(std::function<void()> action);

template <typename T>
void ZepSDKAndroid::AndroidCallback<T>::onFinish(int ret, std::string msg, std::string callbackData) {
    if (!action) return;
    ZepRunOnMainThread([action = action, parser = parser, ret, msg = std::move(msg),
                        data = std::move(callbackData)]() mutable {
        action(ret, std::move(msg), parser ? parser(data) : T{});
    });
}

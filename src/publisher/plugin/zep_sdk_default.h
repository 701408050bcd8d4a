/*
 * Declares an implementation of the ZepSDKBase operations that works without a native library. It
 * adds no fields of its own, so its answers depend on the arguments at most, not on earlier calls.
 */
#pragma once
// The operation set answered with canned data, for running without any plugin. Nothing in play makes one;
// every answer reaches its action through DoAction (at once on the main thread, queued otherwise).

#include "publisher/plugin/zep_sdk.h"

// An override hides the base's other overloads of the same name from calls made through this type.
// The using-declarations below bring them back; calls through ZepSDKBase find them either way.
class ZepSDKDefault : public ZepSDKBase {
public:
    // The .invalid ending is reserved and never resolves, so opening this page cannot reach a real
    // site.
    static constexpr const char* kPlaceholderUrl = "https://example.invalid/";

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

    // Static and public because the Answer helpers in the source file are free functions. May be
    // called from any thread; a null action is dropped.
    static void DoAction(std::function<void()> action);

    void Init(const ZepInitOptions& options, ZepAction<std::optional<ZepInitData>> action) override;
    void AbtestConfig(ZepAction<ZepTextMap> action) override;
    void PushEvent(const std::string& event, const ZepTextMap& data) override;
    std::string GetPrivacyURL() override;
    std::string GetUserURL() override;
    // The second parameter can only be a null pointer, so it carries no information and is
    // ignored.
    void Login(ZepLoginAction loginAction, std::nullptr_t none) override;
    void CustomLoginToken(ZepLoginAction loginAction, std::nullptr_t none) override;
    void CustomLogin(const std::string& type, ZepLoginAction loginAction, std::nullptr_t none) override;
    void Logout(ZepActionNoData action) override;
    void Link(const std::string& type, ZepActionNoData action) override;
    void LinkSwitch(int ok, ZepLoginAction action) override;
    // The return type allows for no list at all, but here the optional is always filled.
    std::optional<std::vector<std::string>> GetLinkedList() override;
    void UpdateUser(const std::string& name, const std::string& photo, ZepActionNoData action) override;
    ZepGetUserData GetUser() override;
    void RewardAdPreload(const std::string& unionId, ZepAction<std::string> action) override;
    void RewardAdShow(const std::string& unionId, const std::string& pname,
                      ZepAction<std::string> action) override;
    void FullVideoAdPreload(const std::string& unionId) override;
    void FullVideoAdShow(const std::string& unionId, const std::string& pname, bool skipLoading,
                         ZepAction<std::string> action) override;
    // Returns the fixed height 50 in pixels, whether or not a banner has been set up.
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
    // One of the two operations that report failure (ret 0), the other being LinkSwitch, which
    // makes them useful for exercising a caller's error path.
    void TransferLoad(ZepAction<std::string> action) override;
    void LocalSetString(const std::string& key, const std::string& value) override;
    std::string LocalGetString(const std::string& key) override;
};

#pragma once
// The older bridge to the publisher's Android code: one instance method of its singleton object per
// operation (VornPluginEntry::CallBridge*), instead of the entry class's static methods. Only the facades'
// page banner and the earlier facade reach it, and nothing calls those.

#include <string>

#include "publisher/plugin/vorn_hw_sdk.h"

class VornHwSDKAndroid : public VornHwSDK {
public:
    static VornHwSDKAndroid instance;

    void Init(const std::string& objName, const std::string& appv, const std::string& options) override;
    void Login() override;
    void CustomLoginToken() override;
    void Logout() override;
    void CustomLogin(const std::string& type) override;
    void Link(const std::string& type, bool sw) override;
    void PushEvent(const std::string& event, const std::string& data, bool media) override;
    void RewardAdPreload(const std::string& unionId) override;
    void FullVideoAdPreload(const std::string& unionId) override;
    void RewardAdShow(const std::string& unionId, const std::string& pname,
                      const std::string& options) override;
    void FullVideoAdShow(const std::string& unionId, const std::string& pname,
                         const std::string& options) override;
    void NativeAdPreload(const std::string& unionId, int width, int height) override;
    void NativeAdShow(const std::string& unionId, const std::string& pname, int width, int height, int x,
                      int y) override;
    void NativeAdClose(const std::string& unionId, const std::string& pname) override;
    // The banner list as JSON text.
    void PageBannerAdShow(const std::string& data) override;
    void ShowPrivate() override;
    void ShowUser() override;
    void RequestReview() override;
    void AbtestConfig() override;
    void RemoteDataSave(const std::string& roleid, const std::string& data) override;
    void RemoteDataRead(const std::string& roleid) override;
    void UpdateUserInfo(const std::string& data) override;
    void SocialInvite(const std::string& type) override;
    void SocialInviteCount(const std::string& name) override;
    int SocialFromType() override;
    void SocialInviteReward() override;
    void SocialInviteFrom() override;
    void GetTime() override;
    void LeaderboardScore(int score) override;
    void LeaderboardQueryInit(const std::string& type, int size, const std::string& options) override;
    void LeaderboardQuery(const std::string& type, bool up) override;
    void AppOpenAdLoad() override;
    void AppOpenAdShow() override;
    void AppOpenAdStart() override;
    void AppOpenAdStop() override;

    // The bridge's own answers; through the VornHwSDK interface these are not implemented.
    std::string GetLinkedList();
    int GetCutoutHeight(int defaultPercent);
    std::string GetUserInfo();
};

/*
 * Declares the calls that a concrete bridge fills in. The pure virtual operations reach the
 * derived class by dynamic dispatch, while the plain members at the end are chosen by the static
 * type the caller uses. Apart from SocialFromType, the virtual operations return nothing.
 */
#pragma once
// The operation set of the older publisher bridge. Five members have no implementation behind this
// interface: reached through it they log "not implemented" and give an empty answer. A bridge may still
// offer its own GetLinkedList, GetCutoutHeight and GetUserInfo, reached on the bridge type itself.

#include <string>

// Abstract, so an operation added here as pure virtual also needs an override in VornHwSDKAndroid;
// without one its static instance does not compile.
class VornHwSDK {
public:
    virtual ~VornHwSDK() = default;

    virtual void Init(const std::string& objName, const std::string& appv, const std::string& options) = 0;
    virtual void Login() = 0;
    virtual void CustomLoginToken() = 0;
    virtual void Logout() = 0;
    virtual void CustomLogin(const std::string& type) = 0;
    virtual void Link(const std::string& type, bool sw) = 0;
    virtual void PushEvent(const std::string& event, const std::string& data, bool media) = 0;
    virtual void RewardAdPreload(const std::string& unionId) = 0;
    virtual void FullVideoAdPreload(const std::string& unionId) = 0;
    virtual void RewardAdShow(const std::string& unionId, const std::string& pname,
                              const std::string& options) = 0;
    virtual void FullVideoAdShow(const std::string& unionId, const std::string& pname,
                                 const std::string& options) = 0;
    virtual void NativeAdPreload(const std::string& unionId, int width, int height) = 0;
    virtual void NativeAdShow(const std::string& unionId, const std::string& pname, int width, int height,
                              int x, int y) = 0;
    virtual void NativeAdClose(const std::string& unionId, const std::string& pname) = 0;
    virtual void PageBannerAdShow(const std::string& data) = 0;
    virtual void ShowPrivate() = 0;
    virtual void ShowUser() = 0;
    virtual void RequestReview() = 0;
    virtual void AbtestConfig() = 0;
    virtual void RemoteDataSave(const std::string& roleid, const std::string& data) = 0;
    virtual void RemoteDataRead(const std::string& roleid) = 0;
    virtual void UpdateUserInfo(const std::string& data) = 0;
    // VornHwSDKAndroid declares this one-argument form, which hides the three-argument overload
    // below: that one is found only through the VornHwSDK type or a qualified name.
    virtual void SocialInvite(const std::string& type) = 0;
    virtual void SocialInviteCount(const std::string& name) = 0;
    virtual int SocialFromType() = 0;
    virtual void SocialInviteReward() = 0;
    virtual void SocialInviteFrom() = 0;
    virtual void GetTime() = 0;
    virtual void LeaderboardScore(int score) = 0;
    virtual void LeaderboardQueryInit(const std::string& type, int size, const std::string& options) = 0;
    virtual void LeaderboardQuery(const std::string& type, bool up) = 0;
    virtual void AppOpenAdLoad() = 0;
    virtual void AppOpenAdShow() = 0;
    virtual void AppOpenAdStart() = 0;
    virtual void AppOpenAdStop() = 0;

    // Not implemented behind the interface (logged; "" or 0).
    std::string GetLinkedList();
    // Not virtual: called through a VornHwSDK reference to the Android bridge this logs and gives
    // 0, while the same call on VornHwSDKAndroid itself asks the plugin.
    int GetCutoutHeight(int defaultPercent);
    std::string GetUserInfo();
    void SocialInvite(const std::string& type, const std::string& name, const std::string& ext);
    // VornHwSDKAndroid declares no DeleteAccount of its own, so a call on that type ends here as
    // well.
    void DeleteAccount();
};

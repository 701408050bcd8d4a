/*
 * Answers the SDK's operations with fixed results and no native call. A method that takes an
 * action passes it to one of the two Answer helpers, which bind the result to it and send it
 * through DoAction to the main thread; the getters return their fixed value directly, and
 * operations with neither an action nor a result do nothing. No call changes what a later one
 * returns. Callers must allow for the action running either inside the call or in a later frame.
 */
#include "publisher/plugin/zep_sdk_default.h"

#include "publisher/plugin/zep_sdk_behaviour.h"

namespace {

// Shared by the three login operations, so whichever route is taken yields the same user.
ZepLoginData CannedLogin() {
    ZepLoginData data;
    data.Uid = "qwertyuiop";
    data.RegTime = "1663555613000";
    data.Country = "CN";
    data.Region = "sg";
    return data;
}

// T is named at the calls, which lets a plain value or std::nullopt convert to the optional type
// the action expects. The lambda is mutable so that it can move its captures into the action, and
// therefore it is meant to run once.
template <typename T>
void Answer(ZepAction<T> action, int ret, std::string msg, T data) {
    // Tested here because the lambda below is never empty itself: the null check in
    // RunOnMainThread would let it through, and calling the empty action inside would throw.
    if (!action) return;
    ZepSDKDefault::DoAction(
        [action = std::move(action), ret, msg = std::move(msg), data = std::move(data)]() mutable {
            action(ret, std::move(msg), std::move(data));
        });
}

void Answer(ZepActionNoData action, int ret, std::string msg) {
    if (!action) return;
    ZepSDKDefault::DoAction(
        [action = std::move(action), ret, msg = std::move(msg)]() mutable { action(ret, std::move(msg)); });
}

}  // namespace

void ZepSDKDefault::DoAction(std::function<void()> action) {
    // Makes sure there is an object whose Update drains the queue; an action queued without one
    // would wait until an object is made.
    ZepSDKBehaviour::Initialize();
    ZepSDKBehaviour::RunOnMainThread(std::move(action));
}

void ZepSDKDefault::Init(const ZepInitOptions& options, ZepAction<std::optional<ZepInitData>> action) {
    ZepInitData data;
    data.Os = "android";
    data.Did = "1234567890";
    // The one value taken from the caller; the other fields do not depend on the options.
    data.Appv = options.Appv;
    data.Pkgv = "1.0.0";
    data.Sdkv = ZepSDK::Version();
    data.Debug = true;
    data.Screen = false;
    data.Cki = false;
    data.LoginTypes = "guest";
    Answer<std::optional<ZepInitData>>(std::move(action), 1, "success", data);
}

void ZepSDKDefault::AbtestConfig(ZepAction<ZepTextMap> action) {
    // Success with an empty map: a caller looking up a key must handle its absence.
    Answer<ZepTextMap>(std::move(action), 1, "success", ZepTextMap{});
}

void ZepSDKDefault::PushEvent(const std::string&, const ZepTextMap&) {}
std::string ZepSDKDefault::GetPrivacyURL() {
    return kPlaceholderUrl;
}
std::string ZepSDKDefault::GetUserURL() {
    return kPlaceholderUrl;
}

void ZepSDKDefault::Login(ZepLoginAction loginAction, std::nullptr_t) {
    Answer<std::optional<ZepLoginData>>(std::move(loginAction), 1, "success", CannedLogin());
}
void ZepSDKDefault::CustomLoginToken(ZepLoginAction loginAction, std::nullptr_t) {
    Answer<std::optional<ZepLoginData>>(std::move(loginAction), 1, "success", CannedLogin());
}
void ZepSDKDefault::CustomLogin(const std::string&, ZepLoginAction loginAction, std::nullptr_t) {
    Answer<std::optional<ZepLoginData>>(std::move(loginAction), 1, "success", CannedLogin());
}
void ZepSDKDefault::Logout(ZepActionNoData action) {
    Answer(std::move(action), 1, "success");
}
void ZepSDKDefault::Link(const std::string&, ZepActionNoData action) {
    Answer(std::move(action), 1, "success");
}
void ZepSDKDefault::LinkSwitch(int, ZepLoginAction action) {
    // A fixed failure, whatever the number passed: ret is 0 and the login data is absent, so an
    // action must test the optional before reading it.
    Answer<std::optional<ZepLoginData>>(std::move(action), 0, "fail", std::nullopt);
}
std::optional<std::vector<std::string>> ZepSDKDefault::GetLinkedList() {
    // The list is present and holds one entry, regardless of earlier Link calls.
    return std::vector<std::string>{"fb"};
}
void ZepSDKDefault::UpdateUser(const std::string&, const std::string&, ZepActionNoData action) {
    Answer(std::move(action), 1, "success");
}
ZepGetUserData ZepSDKDefault::GetUser() {
    // Default-constructed, not the CannedLogin user, even after a login has succeeded.
    return ZepGetUserData{};
}
void ZepSDKDefault::RewardAdPreload(const std::string&, ZepAction<std::string> action) {
    Answer<std::string>(std::move(action), 1, "success", "");
}
void ZepSDKDefault::RewardAdShow(const std::string&, const std::string&, ZepAction<std::string> action) {
    // Reports the reward at once, without ShowAd and so without an index or a check; the data
    // string is empty.
    Answer<std::string>(std::move(action), 1, "success", "");
}
void ZepSDKDefault::FullVideoAdPreload(const std::string&) {}
void ZepSDKDefault::FullVideoAdShow(const std::string&, const std::string&, bool,
                                    ZepAction<std::string> action) {
    Answer<std::string>(std::move(action), 1, "success", "");
}
int ZepSDKDefault::BannerAdFitHeightPx() {
    return 50;
}
void ZepSDKDefault::BannerAdInit(const std::vector<ZepBannerOptions>&) {}
void ZepSDKDefault::BannerAdShow(const std::vector<std::string>&) {}
void ZepSDKDefault::AppOpenAdLoad() {}
void ZepSDKDefault::AppOpenAdStart(const std::string&, ZepAction<std::string> action) {
    // Unlike the rewarded and full-screen answers, this one carries a non-empty id.
    Answer<std::string>(std::move(action), 1, "success", "unionId-123456");
}
void ZepSDKDefault::AppOpenAdStop() {}
void ZepSDKDefault::RequestReview() {}
void ZepSDKDefault::SocialInvite(const std::string&, const std::optional<std::string>&,
                                 const std::optional<std::string>&, ZepActionNoData action) {
    Answer(std::move(action), 1, "success");
}
void ZepSDKDefault::SocialInviteCount(const std::optional<std::string>&, ZepAction<int> action) {
    Answer<int>(std::move(action), 1, "success", 0);
}
void ZepSDKDefault::SocialFrom(ZepAction<std::optional<ZepSocialInviteFromData>> action) {
    // A present but default-constructed value, so the action sees data here, in contrast to
    // LinkSwitch.
    Answer<std::optional<ZepSocialInviteFromData>>(std::move(action), 1, "success",
                                                   ZepSocialInviteFromData{});
}
void ZepSDKDefault::SocialInviteReward(ZepActionNoData action) {
    Answer(std::move(action), 1, "success");
}
void ZepSDKDefault::LbScore(int) {}
void ZepSDKDefault::LbQueryInit(const ZepLbQueryOptions&) {}
void ZepSDKDefault::LbGlobalQuery(int, ZepAction<std::vector<ZepLbQueryData>> action) {
    Answer<std::vector<ZepLbQueryData>>(std::move(action), 1, "success", {});
}
void ZepSDKDefault::TransferSave(const std::string&, ZepActionNoData action) {
    // The data is not kept, and TransferLoad answers 0 with "not support".
    Answer(std::move(action), 1, "success");
}
void ZepSDKDefault::TransferLoad(ZepAction<std::string> action) {
    Answer<std::string>(std::move(action), 0, "not support", "");
}
void ZepSDKDefault::LocalSetString(const std::string&, const std::string&) {}
std::string ZepSDKDefault::LocalGetString(const std::string&) {
    // Writes are dropped, so a key reads as empty even just after LocalSetString.
    return "";
}

/*
 * Turns each operation of the older bridge into one call by method name on the plugin entry in
 * use. Operations without a result go through the local Call helper to CallBridge; those with one
 * use CallBridgeInt or CallBridgeString directly and return the answer unchanged. Nothing is kept
 * between calls: the entry is fetched anew each time, so a plugin replaced with
 * VornPlugin::Install takes effect at the next operation.
 */
#include "publisher/plugin/vorn_hw_sdk_android.h"

#include "publisher/plugin/vorn_plugin.h"

// The one shared bridge object; it has no data members, so callers share no state through it.
VornHwSDKAndroid VornHwSDKAndroid::instance;

namespace {

// The pointer from Entry() is a temporary that lives until the whole expression ends, which keeps
// the plugin alive during the call even if another thread installs a new one. Methods without
// parameters use the empty default list.
void Call(std::string_view method, VornPluginArgs args = {}) {
    VornPlugin::Entry()->CallBridge(method, args);
}

}  // namespace

void VornHwSDKAndroid::Init(const std::string& objName, const std::string& appv, const std::string& options) {
    Call("init", {objName, appv, options});
}
void VornHwSDKAndroid::Login() {
    Call("login");
}
void VornHwSDKAndroid::CustomLoginToken() {
    Call("customLoginToken");
}
void VornHwSDKAndroid::Logout() {
    Call("logout");
}
void VornHwSDKAndroid::CustomLogin(const std::string& type) {
    Call("customLogin", {type});
}
// The flag travels as the bool alternative of VornPluginArg, distinct from int, so changing the
// parameter's type also changes what the plugin receives.
void VornHwSDKAndroid::Link(const std::string& type, bool sw) {
    Call("link", {type, sw});
}
void VornHwSDKAndroid::PushEvent(const std::string& event, const std::string& data, bool media) {
    Call("pushEvent", {event, data, media});
}
void VornHwSDKAndroid::RewardAdPreload(const std::string& unionId) {
    Call("rewardAdPreload", {unionId});
}
void VornHwSDKAndroid::FullVideoAdPreload(const std::string& unionId) {
    Call("fullVideoAdPreload", {unionId});
}
void VornHwSDKAndroid::RewardAdShow(const std::string& unionId, const std::string& pname,
                                    const std::string& options) {
    Call("rewardAdShow", {unionId, pname, options});
}
void VornHwSDKAndroid::FullVideoAdShow(const std::string& unionId, const std::string& pname,
                                       const std::string& options) {
    Call("fullVideoAdShow", {unionId, pname, options});
}
void VornHwSDKAndroid::NativeAdPreload(const std::string& unionId, int width, int height) {
    Call("nativeAdPreload", {unionId, width, height});
}
// The arguments are matched by position alone, and the last four are all ints: swapping two of
// them still compiles.
void VornHwSDKAndroid::NativeAdShow(const std::string& unionId, const std::string& pname, int width,
                                    int height, int x, int y) {
    Call("nativeAdShow", {unionId, pname, width, height, x, y});
}
void VornHwSDKAndroid::NativeAdClose(const std::string& unionId, const std::string& pname) {
    Call("nativeAdClose", {unionId, pname});
}
void VornHwSDKAndroid::PageBannerAdShow(const std::string& data) {
    Call("pageBannerAdShow", {data});
}
void VornHwSDKAndroid::ShowPrivate() {
    Call("showPrivate");
}
void VornHwSDKAndroid::ShowUser() {
    Call("showUser");
}
void VornHwSDKAndroid::RequestReview() {
    Call("requestReview");
}
void VornHwSDKAndroid::AbtestConfig() {
    Call("abtestConfig");
}
void VornHwSDKAndroid::RemoteDataSave(const std::string& roleid, const std::string& data) {
    Call("remoteDataSave", {roleid, data});
}
void VornHwSDKAndroid::RemoteDataRead(const std::string& roleid) {
    Call("remoteDataRead", {roleid});
}
void VornHwSDKAndroid::UpdateUserInfo(const std::string& data) {
    Call("updateUserInfo", {data});
}
void VornHwSDKAndroid::SocialInvite(const std::string& type) {
    Call("socialInvite", {type});
}
void VornHwSDKAndroid::SocialInviteCount(const std::string& name) {
    Call("socialInviteCount", {name});
}
int VornHwSDKAndroid::SocialFromType() {
    return VornPlugin::Entry()->CallBridgeInt("socialFromType", {});
}
void VornHwSDKAndroid::SocialInviteReward() {
    Call("socialInviteReward");
}
void VornHwSDKAndroid::SocialInviteFrom() {
    Call("socialInviteFrom");
}
void VornHwSDKAndroid::GetTime() {
    Call("getTime");
}
// The braces make a list holding one int argument: a score of 50 is sent as the single value 50,
// not as a vector of fifty empty arguments.
void VornHwSDKAndroid::LeaderboardScore(int score) {
    Call("leaderboardScore", {score});
}
void VornHwSDKAndroid::LeaderboardQueryInit(const std::string& type, int size, const std::string& options) {
    Call("leaderboardQueryInit", {type, size, options});
}
void VornHwSDKAndroid::LeaderboardQuery(const std::string& type, bool up) {
    Call("leaderboardQuery", {type, up});
}
// The bridge method is called "appOpenAdPreload" here; the other operations use the member's own
// name with a lower-case first letter.
void VornHwSDKAndroid::AppOpenAdLoad() {
    Call("appOpenAdPreload");
}
void VornHwSDKAndroid::AppOpenAdShow() {
    Call("appOpenAdShow");
}
void VornHwSDKAndroid::AppOpenAdStart() {
    Call("appOpenAdStart");
}
void VornHwSDKAndroid::AppOpenAdStop() {
    Call("appOpenAdStop");
}

// This and the two getters below hide the base members of the same name instead of overriding
// them, so they run only when called on VornHwSDKAndroid.
std::string VornHwSDKAndroid::GetLinkedList() {
    return VornPlugin::Entry()->CallBridgeString("getLinkedList", {});
}
int VornHwSDKAndroid::GetCutoutHeight(int defaultPercent) {
    return VornPlugin::Entry()->CallBridgeInt("getCutoutHeight", {defaultPercent});
}
std::string VornHwSDKAndroid::GetUserInfo() {
    return VornPlugin::Entry()->CallBridgeString("getUserInfo", {});
}

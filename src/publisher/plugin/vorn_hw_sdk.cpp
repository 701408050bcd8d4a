/*
 * Gives the five non-virtual members of VornHwSDK their bodies: each logs an error with its own
 * name through NotImplemented, then returns an empty value or nothing.
 */
#include "publisher/plugin/vorn_hw_sdk.h"

#include "engine/platform/log.h"

namespace {

void NotImplemented(const char* member) {
    eng::Log::Error(std::string("VornHwSDK.") + member + ": not implemented");
}

}  // namespace

std::string VornHwSDK::GetLinkedList() {
    NotImplemented("GetLinkedList");
    return {};
}

// The argument is no fallback: the answer is 0 whatever percent is passed.
int VornHwSDK::GetCutoutHeight(int defaultPercent) {
    (void)defaultPercent;
    NotImplemented("GetCutoutHeight");
    return 0;
}

std::string VornHwSDK::GetUserInfo() {
    NotImplemented("GetUserInfo");
    return {};
}

void VornHwSDK::SocialInvite(const std::string& type, const std::string& name, const std::string& ext) {
    (void)type, (void)name, (void)ext;
    NotImplemented("SocialInvite");
}

void VornHwSDK::DeleteAccount() {
    NotImplemented("DeleteAccount");
}

#include "publisher/plugin/vorn_hw_sdk_android.h"

#include "publisher/plugin/vorn_plugin.h"

VornHwSDKAndroid VornHwSDKAndroid::instance;

void VornHwSDKAndroid::PageBannerAdShow(const std::string& data) {
    VornPlugin::Entry()->CallBridge("pageBannerAdShow", {data});
}

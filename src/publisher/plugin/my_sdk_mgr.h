#pragma once
// A publisher facade whose operations do nothing but keep their flags; nothing calls it.

#include <string>

#include "framework/singletons.h"

class My_SDKMgr : public SingletonAutoMono<My_SDKMgr> {
public:
    bool IsOpen = false;
    std::string rewardPlacement;
    std::string insertPlacement;
    int loginCount = 0;
    // The rewarded-ad unit id (a setting, never logged).
    std::string rewardId;

    My_SDKMgr();

    void Init() { IsOpen = true; }
    void Login() { ++loginCount; }
    void InitVorn() {}
    void CustomLogin() {}
    void rewardAdPreload() {}
    void showReardAd(const std::string& placement) { (void)placement; }
    void InsertAdPreload() {}
    void ShowInsertAd(const std::string& placement) { (void)placement; }
    void AbtestConfig() {}
    void RequestReview() {}
    void VornHwEvent(const std::string& event, int media) { (void)event, (void)media; }
    void VornHwEvent(const std::string& event, const std::string& value, int media) {
        (void)event, (void)value, (void)media;
    }
    void vornHwSDKCallback(const std::string& text) { (void)text; }
};

/*
 * Holds one reward action between asking for an ad and granting it. PlayAds either runs the action
 * at once or stores it in adsSuccessCallback, and Update runs the stored one in the first frame
 * that finds isSuccessCallback set. There is a single slot, so a later reward request replaces an
 * action that is still waiting.
 */
#include "publisher/offers/ads_mgr.h"

#include <utility>

#include "engine/platform/log.h"
#include "publisher/analytics/sdk_log.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"

void AdsMgr::InitValue() {
    adsSuccessCallback = nullptr;
    isSuccessCallback = false;
    m_fBtnInterstitialTimer = 0.0f;
    m_bIsNeedInterstitial = false;
    IsInitAdsSDK = true;
}

void AdsMgr::PlayAds(AdsType type, std::function<void()> finishEvent, const std::string& placement) {
    eng::Ref<AdsMgr> self(this);
    std::function<void()> action = [self, finishEvent = std::move(finishEvent)] {
        if (finishEvent) finishEvent();
        if (AdsMgr* ads = self.get()) ads->m_fBtnInterstitialTimer = 0.0f;
    };
    // Here the caller's finishEvent runs before PlayAds returns and no ad is shown.
    if (!IsOpenAds || type == AdsType::Interstitial) {
        action();
        return;
    }
    if (type != AdsType::Reward) return;
    adsSuccessCallback = [action = std::move(action), placement] {
        eng::Log::Info("播放广告:" + placement);
        SDKLog::LogRewardAdReceived(0, placement);
        action();
    };
    if (MyVornHwSDK* sdk = MyVornHwSDK::Instance()) sdk->ShowRewardAd(placement);
}

void AdsMgr::Update() {
    if (!isSuccessCallback) return;
    isSuccessCallback = false;
    // Run once and dropped, even when the action asks for another ad.
    std::function<void()> pending = std::move(adsSuccessCallback);
    // The slot is emptied before the call: clearing it afterwards would erase an action that
    // pending stored through PlayAds.
    adsSuccessCallback = nullptr;
    if (pending) pending();
}

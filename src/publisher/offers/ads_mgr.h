#pragma once
// The dispatcher towards the publisher's rewarded-ad service, behind the reward gate (MainMgr::PlayRewardAd).
// In no-ads mode the gate grants at once and never calls it. A reward confirmed by the publisher facade sets
// `isSuccessCallback`; the pending action runs once in the next frame, on the main thread.

#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

class AdsMgr : public SingletonAutoMono<AdsMgr> {
public:
    static inline bool IsOpenAds = true;
    static inline bool IsLoadAdsSDK = false;
    static inline bool IsInitAdsSDK = false;
    // Set by the facade when a reward arrives; the dispatcher runs the pending reward in its next frame.
    bool isSuccessCallback = false;
    std::function<void()> adsSuccessCallback;
    float m_fBtnInterstitialTimer = 0.0f;
    bool m_bIsNeedInterstitial = false;

    void Awake() override { eng::KeepAcrossLoads(gameObject()); }
    void Update() override;

    void PlayAds(AdsType type, std::function<void()> finishEvent, const std::string& placement);
    void SetAdsStatus(bool open) { IsOpenAds = open; }
    void InitValue();
    bool IsBtnNeedInterstitialAds() const { return m_bIsNeedInterstitial; }
    void PlayBtnInterstitialAds() {}
    void ShowBannerAd() {}
    void HideBannerAd() {}
};

#pragma once
// The offline earnings pop-up of both worlds. It pays an absence of at least OfflineMinSec once, twice (the
// free double) or three times (30 diamonds), measured against the stamp "offline_timestamp_new" + world
// (local-clock seconds as decimal text), written once a second while no gap is being paid and frozen while
// one is. Closing it, or finding nothing to pay at the start, sends ShowDailyReward (210).
//
// Time away reaches the stations (MainMgr.Online) from here, and each stretch of it only once: the pop-up
// keeps a second stamp, "online_timestamp_new" + world, of the last moment the world was seen running (every
// frame in memory, on the device every second and whenever the app goes away). The scene start reports the
// time since that stamp; each return of focus (or end of a pause) reports the time since the app went away.
// The frozen paying stamp never feeds Online, so neither the time the pop-up stood open nor an earlier gap
// is reported again. Other offline screens must not report to Online as well.

#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

class Timer;

class OfflinePlane : public BaseBehavior {
public:
    static constexpr float kTripleDiamonds = 30.0f;
    static constexpr float kRetrySeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHiddenY = -2000.0f;
    static constexpr float kShownY = -350.0f;

    // ---- scene references ----
    eng::Ref<eng::RectTransform> BgAll;
    eng::Ref<eng::RectTransform> Bg2;
    eng::Ref<eng::RectTransform> BgUnder;
    eng::Ref<eng::Text> MoneyText;
    eng::Ref<eng::Text> TripleNeed;
    eng::Ref<eng::Text> LimitedHours;
    eng::Ref<eng::Text> OfflineTime;
    // Double (free), triple (diamonds) and the two collect-once buttons.
    eng::Ref<eng::Button> AdsBtn;
    eng::Ref<eng::Button> TripleBtn;
    eng::Ref<eng::Button> CloseBtn1;
    eng::Ref<eng::Button> CloseBtn2;

    // ---- state ----
    float DiamondCount = 0.0f;
    bool CanUpdateTime = false;
    float NowSaveTime = 0.0f;
    bool IsShowPlane = false;
    bool IsInit = false;
    // The paying stamp and the gap being paid, in seconds.
    std::int64_t NowTime = 0;
    std::int64_t Offline_Time = 0;
    float GetMoney = 0.0f;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    // The last moment seen running, so that the next start (or run) begins no earlier.
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void ShowPlane();
    void ClosePlane();
    // "hh:mm:ss" of Offline_Time, the hours not wrapped at 24.
    std::string GetTimeStr() const;
    // Recomputes the open pop-up's cap, time and amount and puts its panels in place.
    void RefreshPlane();
    // The amount for Offline_Time: the capped minutes of income times the star's factor, times (1 + the
    // offline manager's buff).
    float ComputeMoney() const;

    // The three choices.
    void CollectOnce();
    void CollectDouble();
    void CollectTriple();

    // The report stamp (the last moment seen running).
    std::int64_t ReportedTime() const { return m_iReportedTime; }

private:
    static std::int64_t Now();
    void WriteStamp() const;
    void WriteReportStamp() const;
    void ShowFree();
    void WriteTexts();
    void Pay(float amount);
    // The app went away or came back (focus or pause).
    void GoneAway();
    void CameBack();

    std::int64_t m_iReportedTime = 0;
    float m_fReportSave = 0.0f;
    bool m_bAway = false;
    std::shared_ptr<Timer> m_retry;
};

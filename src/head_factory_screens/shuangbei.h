#pragma once
// Double income, one offer per world scene: each reward adds 30 minutes of doubled income (at most 3 hours in
// store), and every third reward while the chest part is available also grants a rare chest, after which the
// chest part rests for 8 hours. Nothing counts down while the game is closed; the time away is taken off when
// the player returns (MainMgr::Online). The stored time and the rest are per world ("DoubleTime",
// "DoubleDiamondNumber", "double_diamond_delay" + world id); a reward's time, count and chest are saved
// together.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class shuangbei : public BaseBehavior {
public:
    static inline const std::string m_strSaveDelayTag = "double_diamond_delay";
    static constexpr const char* kPlacement = "工厂双倍收益";

    float time = 1200.0f;
    float onceDuration = 1800.0f;
    float maxDuration = 10800.0f;
    // True while the effect has time left.
    bool doubleAdsOpen = false;
    float SaveTime = 0.0f;
    float NextSaveTime = 1.0f;
    int rewardAdCount = 3;
    std::string rewardChest = "X 1";
    int cishu2 = 0;
    bool m_bIsCanGetReward = false;
    float m_fCurDelay = 0.0f;
    float m_fMaxDelay = 28800.0f;

    // ---- scene references ----
    eng::Ref<eng::Button> showBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Button> adsClickBtn;
    eng::Ref<eng::GameObject> showPanel;
    eng::Ref<eng::Transform> root;
    eng::Ref<eng::GameObject> AdsBtn;
    eng::Ref<eng::GameObject> TicketBtn;
    eng::Ref<eng::GameObject> FreeBtn;
    // 0: the time left on the pop-up; 1 and 2: the badge outside it, shown while double income runs.
    std::vector<eng::Ref<eng::Text>> shijianTEXT;
    // Six progress markers towards the chest.
    std::vector<eng::Ref<eng::GameObject>> cishu;
    eng::Ref<eng::Text> txtDelayTime;
    eng::Ref<eng::Text> txtDiamond;
    eng::Ref<eng::GameObject> countBg;

    bool DoubleAdsOpen() const { return doubleAdsOpen; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowPanel();
    void ClosePanel();
    void ClickToPlayAds();
    // The reward the gate grants.
    void GetReward();
    // The time away is taken off the stored time and the chest part's rest.
    void Online(float offlineSeconds);
    // Whole seconds as "hh:mm:ss"; the hours are not wrapped at 24.
    static std::string GetTimeString(float seconds);

private:
    std::string TimeKey() const;
    std::string CountKey() const;
    std::string DelayKey() const;
    // The stored "DoubleTime" of this world; text that is no number reads as 0 (logged).
    float StoredTime() const;
    void StoreTime(float seconds) const;
    void ShowMarkers();
    void ShowBadge(bool running);
    void SetTimeTexts();
};

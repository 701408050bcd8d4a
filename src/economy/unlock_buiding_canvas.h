#pragma once
// The construction countdown over a building that is being built. It runs in real time, also while the game
// is closed: it keeps its remaining seconds in the save store and the stamp of its last tick in the
// preference store, and takes off the time away when it starts again. The reward button takes a fixed
// number of seconds off (while at least that many are left); the diamond button finishes it at once, priced
// by the minutes left. When the time is up it calls the building back on every tick until the building
// removes it.
//
// The time away is taken off once, whatever the order in which the countdown starts and the scene
// controller reports the time away: the countdown remembers the moment up to which its remaining time is
// accounted (its start, its last tick, the last report), and a report only takes off the time since then
// that its ticks will not count themselves.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class UnlockBuidingCanvas : public BaseBehavior {
public:
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> timeStampText;
    eng::Ref<eng::Text> adsText;
    eng::Ref<eng::Text> diamondText;
    eng::Ref<eng::Image> progressImg;
    // The reward button's icons; the free offer (index 2) shows.
    std::vector<eng::Ref<eng::GameObject>> lstAdsIcon;
    eng::Ref<eng::Button> adsBtn;
    eng::Ref<eng::Button> diamondBtn;

    float buidingTime = 0.0f;
    float adsSaveTime = 0.0f;
    int extrangeRatio = 0;
    // The stamp (local-clock seconds) up to which the remaining time is accounted.
    std::int64_t NowTime = 0;
    // The seconds away that the start took off.
    std::int64_t Offline_Time = 0;
    std::function<void()> finishedCallBack;
    // Seconds remaining, kept within 0 and the total.
    float timeStamp = 0.0f;
    bool IsInit = false;
    float NowSaveTime = 0.0f;
    std::string unlockBuidingName;
    int curDimondCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init(float totalSeconds, float secondsPerReward, int diamondsPerMinute,
              std::function<void()> finished, const std::string& buildingName);
    // Seconds the app was away; reports below 1 s are ignored, one before Init is tried again 1 s later.
    void Online(float seconds);
    void ClickAdsBtn();
    void ClickDimondBtn();
    // "hh:mm:ss" of the remaining time.
    std::string GetTimeStr() const;

    // The save keys of a building's countdown in the current world.
    static std::string RemainingKey(const std::string& buildingName);
    static std::string StampKey(const std::string& buildingName);

private:
    void UpdateShow();
    void SetRemaining(float seconds);
    void StoreRemaining();
    static std::int64_t Now();
    // Seconds of the local clock, to the tick.
    static double PreciseNow();

    double m_dAccountedAt = 0.0;
};

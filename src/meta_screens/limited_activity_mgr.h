#pragma once
// The limited-time event's milestones: the money earned in the event world during a period, the ladder of
// money milestones it reaches and the merged rewards of the reached ones. The schedule (start, end, status,
// collection) belongs to the Head Factory's event panel; this object survives scene loads.
//
// Period times are local date-times written as "yyyy-MM-dd HH:mm:ss" (one culture-free text that reads back
// to the same second) and compared as local-clock seconds, now included, so no zone offset creeps in.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/platform/date_time.h"
#include "framework/config/world_tables.h"
#include "framework/singletons.h"
#include "meta_screens/limited_activity_panel.h"
#include "meta_screens/limited_activity_types.h"
#include "meta_screens/order_items.h"

class LimitedActivityScenceUI;

class LimitedActivityMgr : public SingletonAutoMono<LimitedActivityMgr> {
public:
    static constexpr int kEventWorld = 101;
    static inline const std::string kTimeFormat = "yyyy-MM-dd HH:mm:ss";

    std::map<int, ResGetDataToReward> RewardDic;
    std::map<int, float> RewardNeedSumOfMoney;
    std::vector<int> IdList;
    int NowRewardId = 0;
    // Money earned in the event world during the period, never below 0.
    float SumOfMoney = 0.0f;
    int NowWordId = kEventWorld;
    eng::Ref<LimitedActivityScenceUI> SUI;
    eng::Ref<LimitedActivityPanel> limitedActivityPanel;
    bool CanShowUI = false;
    // No period start is known.
    bool NoTime = true;
    // Init found an event row with milestones.
    bool IsInit = false;

    void Awake() override;
    void OnDestroy() override;

    // Loads the milestones of world 101's event row; a missing row or one without milestones logs and
    // leaves the event closed (no milestones).
    void Init();
    // The manager, initialised on first use.
    static LimitedActivityMgr* Ready();

    void UpdateSumOfMoney(float money);
    void UpdateNowSumOfMoneyRewardShow();
    void GetNowIndex();
    void SaveRewardStr();
    // Wipes the period: world 101's missions and save, the money and milestone states.
    void ClearAllSaveDate();
    // The rewards of every reached milestone merged: cards keyed by card id + 100, others by type.
    void GetAllRewardList(std::map<int, ResGetData>& rewards, std::vector<int>& keys) const;
    // Minutes of the period played so far.
    static int GetLimitTime();

    bool IsActivate(int mapId) const;
    bool IsDirectors(int cardId) const;

    // The event row of world 101, or null (logged once per call site that asks).
    static const LimitedActivityReward* EventRow();
    static const ActivityTime* TimeConfig();

    // ---- period times ----
    static eng::DateTime Now();
    // Local-clock seconds of a local date-time, rounded to the nearest second.
    static std::int64_t Seconds(const eng::DateTime& time);
    static std::string TimeText(const eng::DateTime& time);
    static std::optional<eng::DateTime> ParseTime(const std::string& text);
    // The stored start, or none (an unreadable text is logged).
    static std::optional<eng::DateTime> StoredStart();
    // `day` days from now at the configured clock time, seconds 0; an absent or unreadable time logs and
    // counts as 00:00.
    static eng::DateTime TimeModeStart();
    static eng::DateTime EndOf(const eng::DateTime& start);

private:
    void Walk(int& index);
    std::vector<LARewardData> milestones_;
};

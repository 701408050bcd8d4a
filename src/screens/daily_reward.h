#pragma once
// The login-day reward. Each calendar day the game is started advances a day count (while it or the days
// collected is below 6); the panel then offers the rewards of every day reached and not yet collected, as
// day tiles, and pays them all at once or, through the free double, twice. Asked by ShowDailyReward (210),
// which the offline pop-up sends; when it has nothing to offer, or once its rewards are paid, it raises
// MainMgr.IsOverAwake, which lets the diamond generator's pop-up come. It sets no pop-up flag.
//
// Preference entries, shared by both worlds: "first_login_time_new" (the date-time of the last day advance,
// fixed-culture text; text that does not read counts as missing), "daily_reward_day" (the day count,
// default 1), "daily_need_reward_day" (the days collected, default 0) and "dailyReward_get_" + row id (1
// once that day's reward is paid).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/res_data.h"
#include "framework/game_enums.h"
#include "framework/logic/logic_types.h"

namespace eng {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace eng

class Icons;

// One day tile; its parts are found by path when it is filled.
class DailyRewardItem : public BaseBehavior {
public:
    // The background of a day that can be collected.
    const eng::Sprite* rewardsprite = nullptr;
    eng::Ref<eng::Image> Bg;
    eng::Ref<eng::Text> DayText;
    eng::Ref<eng::Text> NumberText;
    eng::Ref<eng::GameObject> GetMask;
    eng::Ref<Icons> icons;

    void Init(int day, ResourcesType type, int number, bool collected, bool collectable);
};

class DailyReward : public BaseBehavior, public IEventListener {
public:
    static inline const std::string kSaveTag = "dailyReward_get_";
    // The counts stop once both reach this.
    static constexpr int kLastCountedDay = 6;

    // ---- scene references ----
    // NormalBtn and the two close buttons collect once; DoubleBtn collects twice. The first child of the
    // object is the panel.
    eng::Ref<eng::Button> NormalBtn;
    eng::Ref<eng::Button> CloseBtn1;
    eng::Ref<eng::Button> CloseBtn2;
    eng::Ref<eng::Button> DoubleBtn;

    // ---- state ----
    bool CanShow = false;
    int NowCanShowReward = 0;
    int AllCanGetRewardDay = 0;
    bool WaitOpenChest = false;
    // The rewards offered, in day order, and their row ids.
    std::vector<ResGetData> resGetDatas;
    std::vector<int> lstRewardId;
    std::string m_strSaveTag = kSaveTag;
    bool m_bIsClaim = false;
    bool IsInit = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    // The day advance and the offered rewards, then the panel or IsOverAwake.
    void CheckAndShow();
    // Pays every offered reward `multiple` times (one collecting at a time).
    void Collect(int multiple);
    bool IsCollecting() const { return m_bCollecting; }

private:
    void Check();
    void FillTiles(int collected, int reached);
    void Show();
    eng::Routine CollectRoutine(std::vector<ResGetData> rewards, std::vector<int> ids, int days,
                                int multiple);
    void Grant(const ResGetData& reward, int multiple);

    bool m_bCollecting = false;
};

#pragma once
// The Head Factory's event screen and the event's schedule: the display button with its countdown, the
// pop-up with the host's talk, the milestone cards and the enter and collect buttons. The schedule (start,
// end, status, the first opening and the collection) runs here, so it moves only while the Head Factory is
// loaded; the New Factory's display only reads the stored start.
//
// The collection grants first and moves the schedule after: each grant is saved with the count of grants
// done, so a kill in the middle resumes where it stopped; the collected flag, the next start and the wipe
// of world 101 are written together once everything is granted.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/platform/date_time.h"
#include "framework/base_behavior.h"
#include "framework/config/res_data.h"
#include "framework/logic/logic_types.h"
#include "meta_screens/limited_activity_types.h"
#include "meta_screens/order_items.h"

namespace eng {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace eng

class LeaderboardRewards;

// The display button of the event.
class LimitedActivityBtn : public BaseBehavior {
public:
    eng::Ref<eng::Button> btnActivity;
    // Running or collectable, and waiting.
    eng::Ref<eng::GameObject> activityOpen;
    eng::Ref<eng::GameObject> activityNoOpen;
    eng::Ref<eng::Text> txtDuration;
    eng::Ref<eng::Text> txtTips;
    eng::Ref<eng::GameObject> Guide;

    void InitValue(std::function<void()> onClick, const std::string& tips);
    void UpdateStatus(bool isActivity, const std::string& text);
};

// One milestone card of the event screen and of the New Factory's reward window.
class LimitedActivityItem : public BaseBehavior {
public:
    eng::Ref<eng::Text> TitleText;
    eng::Ref<eng::Text> RewardNumber;
    // One child per resource, named after it, and "EpicCard".
    eng::Ref<eng::Transform> IconParent;
    eng::Ref<eng::Image> background;
    const eng::Sprite* LockSprite = nullptr;
    const eng::Sprite* GetSprite = nullptr;
    const eng::Sprite* CurrentSprite = nullptr;
    eng::Ref<eng::GameObject> GetImage;
    eng::Ref<eng::GameObject> frame;
    eng::Ref<eng::Button> m_cMsgBtn;
    int m_iCacheCardID = -1;
    bool m_bIsInit = false;
    // What the card shows, for the screens and tests that read it.
    ResourcesType shownType = ResourcesType::None;
    int shownNumber = 0;
    LimitedActivityGetRewardType shownState = LimitedActivityGetRewardType::Lock;

    void ShowItem(ResourcesType resourcesType, LimitedActivityStatus activityStatus, int number, int index,
                  int cardId, LimitedActivityGetRewardType type);
    void MsgBtnOnClick();
};

class LimitedActivityPanel : public BaseBehavior, public IEventListener {
public:
    static constexpr float kTypeSeconds = 0.03f;
    static constexpr float kLinePause = 3.0f;
    static inline const std::string kPlaceholderLine = "...";

    // ---- scene-wired ----
    eng::Ref<LimitedActivityBtn> activityButton;
    eng::Ref<eng::GameObject> panelRoot;
    eng::Ref<eng::Text> txtTimeDuration;
    eng::Ref<eng::Text> txtTitle;
    eng::Ref<eng::Text> txtTalk;
    eng::Ref<eng::Text> txtStatus;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> btnEnter;
    eng::Ref<eng::Button> btnGetIt;
    eng::Ref<LeaderboardRewards> leaderboardRewards;
    // Nine cards, then the final one that every later milestone shares.
    std::vector<eng::Ref<LimitedActivityItem>> RewardParent;
    eng::Ref<LimitedActivityItem> Item10;
    bool TestMode = false;
    float m_fMaxDuration = 100.0f;

    // ---- the schedule ----
    eng::DateTime startTime;
    eng::DateTime endTime;
    eng::DateTime ShowTipsTime;
    eng::DateTime ShowBtnTime;
    LimitedActivityStatus NowStatus = LimitedActivityStatus::Error;
    bool HaveStartTime = false;
    bool IsTimeMode = false;
    bool IsOpened = false;
    float OpenTime = 0.0f;
    bool IsOpenGetReward = false;
    std::map<int, ResGetData> RewardDicSave;
    std::vector<int> typelistSave;
    bool WaitOpenChest = false;

    // ---- the screen ----
    int talkIndex = -1;
    bool IsGuide = false;
    bool NowGuidShow = true;
    int GuideIndex = 0;
    bool m_bIsOpenActivity = false;

    void Start() override;
    void OnDestroy() override;
    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    void InitValue();
    void GetNowStatus();
    void IsTimeToOpenActivity();
    // One second of the schedule (the routine calls it).
    void Tick();

    void ActivityBtnOnClick();
    void ShowPanel() { ActivityBtnOnClick(); }
    void EnterBtnOnClick();
    void GetItBtnOnClick();
    void CloseBtnOnClick();
    bool IsShowAcitvity() const;
    bool IsShow() const;
    void UpdatePlane();
    // The next talk line for the status (and the guide hand's blink while running).
    std::string NextTalkLine();
    // "{0:D2}:{1:D2}:{2:D2}" of whole hours, minutes and seconds from now to `to` (zeros once passed).
    static std::string Countdown(const eng::DateTime& to);

private:
    void InitSchedule();
    void SetButtonShown(bool shown);
    void DrawStatus();
    void Collect();
    void FinishCollection();
    void HidePanel();
    LimitedActivityItem* Card(std::size_t index) const;
    void ShowGuideHand(bool show);
    bool started_ = false;
};

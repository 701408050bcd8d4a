#pragma once
// The event's display in the New Factory: the time left in the period, the money earned towards the next
// milestone with one marker per milestone, the next reward and a window with every milestone card. When the
// period is over it sends the player home, once. It starts the event task list.

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/platform/date_time.h"
#include "framework/base_behavior.h"
#include "meta_screens/order_items.h"

namespace eng {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace eng

class LimitedActivityItem;
class LimitedActivityTaskMgr;

class LimitedActivityScenceUI : public BaseBehavior {
public:
    static constexpr float kHomeDelay = 0.5f;

    eng::Ref<eng::Text> ClockTimeText;
    eng::Ref<eng::Text> RewardClockText;
    eng::Ref<eng::Slider> NextRewardSlider;
    // The marker template's place; markers are made beside it, one per milestone.
    eng::Ref<eng::Transform> RewardPoint;
    eng::Template rewardPointTemplate;
    // One icon child per resource, named after it, and "Card".
    eng::Ref<eng::Transform> NextRewardResourcesParent;
    eng::Ref<eng::Text> NextRewardNumberText;
    eng::Ref<eng::Text> MoneyText;
    eng::Ref<LimitedActivityTaskMgr> taskMgr;
    eng::Ref<eng::GameObject> RewardPlane;
    std::vector<eng::Ref<LimitedActivityItem>> RewardParent;
    eng::Ref<LimitedActivityItem> Item10;
    eng::Ref<eng::Button> ShowRewardPlaneBtn;
    eng::Ref<eng::Button> CloseRewardPlaneBtn1;
    eng::Ref<eng::Button> CloseRewardPlaneBtn2;
    bool InTest = false;

    eng::DateTime startTime;
    eng::DateTime endTime;
    // Local-clock seconds of the bounds, compared with now counted the same way.
    std::int64_t stime = 0;
    std::int64_t etime = 0;
    int NowRewardId = 0;
    bool IsGohome = false;
    std::vector<eng::Ref<eng::Image>> markers;

    void Start() override;
    void Init();
    void UpdateUI();
    void UpdateNextReward(const ResGetDataToReward& data);
    void UpdateRewardPlane();
    void ShowRewardPlane();
    void CloseRewardPlane();
    // One second of the countdown; false once the player is sent home.
    bool CountdownTick();

private:
    void GoHome();
};

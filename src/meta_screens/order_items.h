#pragma once
// The order screen's small widgets: a customer head of the selected order, the cooldown badge on the order
// button, a reward line, the order button itself and the stock card; and the reward record the event
// screens keep (the icon record RewardIcon lives with the task screen's batch row).

#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/res_data.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class Image;
class Material;
class Slider;
class Sprite;
class Text;
}  // namespace eng

class Icons;
class Timer;

enum class LimitedActivityGetRewardType : int { Lock = 0, Get = 1, Current = 2 };

struct ResGetDataToReward {
    ResGetData reward;
    LimitedActivityGetRewardType getRewardType = LimitedActivityGetRewardType::Lock;
};

// One of the three customers of the selected order.
class OrderSelectedItem : public BaseBehavior {
public:
    const eng::Sprite* normalBg = nullptr;
    const eng::Sprite* selectBg = nullptr;
    eng::Ref<eng::Image> itemBg;
    eng::Ref<eng::Image> headIcon;
    eng::Ref<eng::GameObject> selectedStatus;
    eng::Ref<eng::GameObject> lockMask;
    std::shared_ptr<eng::Material> grayMaterial;
    eng::Ref<eng::Button> m_cBtnSelected;
    int m_iIndexTag = -1;
    std::function<void(int)> SelectedCallBack;

    // A tap on the head calls the callback with the slot.
    void InitValue(int index, std::function<void(int)> callBack);
    void SetStatus(bool selected);
    void SetSelectedStatus(bool selected);
    void SetLockStatus(bool locked);
    void SetGray(bool gray);
    void SetIcon(const eng::Sprite* sprite);

private:
    bool m_bWired = false;
};

// The cooldown badge on the order button: the remaining time as "mm:ss" and a draining fill.
class OrderSelectedCdItem : public BaseBehavior {
public:
    eng::Ref<eng::Image> imgProgress;
    eng::Ref<eng::Text> txtCdValue;
    int m_iCacheTime = 0;
    std::shared_ptr<Timer> ProgressTimer;

    void ShowCdStatus(int seconds);

private:
    void OnProgress(float progress);
};

// One reward line: the amount and the icon of its kind.
class OrderRewardItem : public BaseBehavior {
public:
    eng::Ref<eng::Text> txtValue;
    eng::Ref<Icons> cIcons;
    bool m_bIsActive = false;

    void Start() override { SetActive(m_bIsActive); }
    void SetActive(bool active);
    void ShowValue(ResourcesType type, float amount);
};

// The order screen's button on the heads-up display, with the cooldown badge and the progress slider of the
// accepted selected order.
class OrderShowBtn : public BaseBehavior {
public:
    eng::Ref<OrderSelectedCdItem> cdItem;
    eng::Ref<eng::Slider> MainUiOrderSlider;

    void Awake() override;
    void AddEvent(std::function<void()> action);
};

// The stock card: stored boxes, the box store's fill and what the boxes are worth.
class OrderReserveCard : public BaseBehavior {
public:
    eng::Ref<eng::Text> txtQty;
    eng::Ref<eng::Text> txtReserve;
    eng::Ref<eng::Image> imgProgress;
    eng::Ref<eng::Text> txtProPercent;
    eng::Ref<eng::Text> txtEstimatedValue;
    int m_iCacheCheese = -1;

    void Update() override;
};

// The "mm:ss" of a countdown, both parts padded to two digits.
std::string OrderClockText(int seconds);
// The fill of `have` of `need` (0 for a need of 0) and its percent text, truncated ("45%").
float OrderFill(int have, int need);
std::string OrderPercentText(float fill);

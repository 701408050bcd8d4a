#pragma once
// The head row of the upgrade screen: the building's name, level, star requirement, progress towards its
// next level and that level's price in coins, electricity and achievement points, with the button that buys
// it, and the info lines the screen fills (income per cycle, work time, milk needed). A second copy sits on
// the unlock card of a locked building. TXTResItem is one cost line.
//
// The level can be bought once every unit has reached what the current level allows (progress 1) and the
// star rating reaches the requirement. The three currencies are paid only when the controller raised the
// level, and saved with it.

#include <optional>
#include <string>
#include <vector>

#include "economy/building_view_msg.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
}  // namespace eng

class Icons;
class ProgressAnimation;

class TXTResItem : public BaseBehavior {
public:
    eng::Ref<eng::Text> txtValue;
    eng::Ref<Icons> resIcon;
    eng::Color tureColor = eng::Color::white;
    eng::Color falseColor = eng::Color::white;
    int curResValue = 0;
    ResourcesType curResType = ResourcesType::None;

    // Re-colours the line whenever coins or electricity change.
    void Start() override;
    void UpdateValue(ResourcesType type, int value);
    void UpdateValue(ResourcesType type, const std::string& text, eng::Color color);
};

class UIBuildingItem : public BaseBehavior {
public:
    // ---- scene-wired ----
    eng::Ref<eng::Text> txtLv;
    eng::Ref<eng::Text> txtName;
    eng::Ref<eng::Button> btnUpgrade;
    eng::Ref<eng::Button> btnMax;
    eng::Ref<eng::Image> imgLock;
    eng::Ref<eng::Text> txtUpgrade;
    eng::Ref<eng::Text> txtPercent;
    eng::Ref<eng::GameObject> needStar;
    // Five child star icons.
    eng::Ref<eng::Transform> stars;
    // 0 coins, 1 electricity, 2 achievement points.
    std::vector<eng::Ref<TXTResItem>> lstResItems;
    eng::Ref<eng::GameObject> incomeInfo;
    eng::Ref<eng::Text> txtCurMoney;
    eng::Ref<eng::GameObject> timeInfo;
    eng::Ref<eng::Text> txtCurTime;
    eng::Ref<eng::GameObject> milkNeedInfo;
    eng::Ref<eng::Text> txtCurMilkNeed;
    eng::Ref<ProgressAnimation> progressAnimation;

    // ---- state ----
    std::optional<BuildingViewMsg> m_cCacheMsg;
    bool m_bIsFullProgress = false;
    bool m_bIsStarStatus = false;
    // Progress full and star reached; the currencies are tested at the tap.
    bool m_bIsCostStatus = false;

    void Start() override;

    void UpdateMsg(const BuildingViewMsg& data);
    void UpdateProgressStatus(float progress, bool isSelf);
    void UpdateCostStatus();
    void UpdateStarCount();
    void CheckSoakingInfo();
    bool CheckIsSelf(const BuildingViewMsg& msg) const { return m_cCacheMsg && m_cCacheMsg->id == msg.id; }

    void UpgradeBtnOnClick();

private:
    // One level through the controller, paid in the three currencies only when it was raised.
    bool UpgradeLevel();
    void IsNotEnoughCoin();
    void IsNotEnoughPower();
    void ShowCostLines();
};

#pragma once
// One row of the upgrade screen's unit list (and of the office panel's fleet list): a unit's icon, name,
// level towards its next milestone, income multiplier, value and the price of its next level, with the
// button that buys one level. Holding the button repeats the purchase (UpgradeAuto on btnUpgrade). A manager
// that caps the unit sends the player to that manager; after a paid level that leaves the player short, the
// row offers one free level for 3 s.
//
// Rows are made by the upgrade screen from its row template and reused for whatever building it shows; the
// optional widgets may be absent. The purchase pays through MainMgr::PayFor, so the money is taken only when
// the controller raised the level, and both are saved together.

#include <map>
#include <optional>
#include <string>

#include "economy/building_view_msg.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class ProgressAnimation;

class UIUnitItem : public BaseBehavior {
public:
    static constexpr float kOfferSeconds = 3.0f;
    static constexpr const char* kOfferRoutine = "AdsOffer";

    // ---- scene-wired ----
    eng::Ref<eng::Image> imgHeadIcon;
    eng::Ref<eng::Image> imgHeadBg;
    eng::Ref<eng::Text> txtUnitName;
    eng::Ref<eng::Text> txtUnitTips;
    eng::Ref<eng::GameObject> unlockStatus;
    eng::Ref<eng::Text> txtUnlockCost;
    eng::Ref<eng::Button> btnUpgrade;
    // The upgrade button's image; looked up on first use when not set.
    eng::Ref<eng::Image> imgUpgradeBtnBg;
    eng::Ref<eng::Text> txtUpgradeCost;
    eng::Ref<eng::Button> btnAdUpgrade;
    eng::Ref<eng::Button> btnMax;
    eng::Ref<eng::Text> txtCurLv;
    eng::Ref<eng::Text> txtCurValue;
    eng::Ref<ProgressAnimation> progressAnimation;
    eng::Ref<eng::GameObject> progressTip;
    eng::Ref<eng::Text> txtMutiply;
    eng::Ref<eng::GameObject> needPowerTip;
    eng::Ref<eng::Text> txtNeedPower;
    eng::Ref<eng::Button> managerLimitBtn;
    eng::Ref<eng::Text> managerLimitTip;
    eng::Ref<eng::GameObject> btnManager;
    eng::Ref<eng::GameObject> managerLock;
    eng::Ref<eng::GameObject> txtMLTips;

    // ---- state ----
    std::optional<UnitViewMsg> m_cCacheMsg;
    // "Income", "Time" or another kind; read by the screen's info lines.
    std::string unitType;
    bool m_bIsCostStatus = false;
    bool m_bIsMaxLv = false;
    bool canUpgrade = true;
    // The manager whose level lifts the unit's cap (the one its limit row names).
    int limitManagerId = 0;
    int effectId = 0;
    float mutiply = 1.0f;
    bool m_bIsClickUpgrade = false;
    // The free-upgrade offer may show here; set by the upgrade screen after each fill, never on office rows.
    bool m_bIAdsBtnStatus = false;
    // Per unit data id: the free-upgrade offer is showing.
    std::map<int, bool> idAdsDic;

    // ---- read-only views of the view model ----
    float UnitDataCost() const { return m_cCacheMsg ? m_cCacheMsg->upgradeCost : 0.0f; }
    int UnitDataID() const { return m_cCacheMsg ? m_cCacheMsg->id : 0; }
    int UnitDataUnitId() const { return m_cCacheMsg ? m_cCacheMsg->unitId : 0; }
    float UnitDataCurValue() const { return m_cCacheMsg ? m_cCacheMsg->curVlue : 0.0f; }
    float UnitDataNextValue() const { return m_cCacheMsg ? m_cCacheMsg->nextVlue : 0.0f; }
    bool CheckIsSelf(const UnitViewMsg& msg) const { return m_cCacheMsg && m_cCacheMsg->id == msg.id; }
    void SetAdsBtnStatus(bool status) { m_bIAdsBtnStatus = status; }

    void Start() override;
    void OnDisable() override { m_bIsClickUpgrade = false; }

    void UpdateMsg(const UnitViewMsg& data);
    void UpdateCostStatus();
    void UpdateAdsStatus();
    void ClearAdsStatus();

    // ---- buttons ----
    void UpgradeBtnOnClick();
    void AdUpgradeBtnOnClick();
    void UpgradeLimitBtnOnClick();

private:
    void OnMoneyChanged();
    // One level through the controller and the star's flight; false when the controller raised nothing.
    bool UpgradeLevel();
    eng::Image* UpgradeButtonImage();
    eng::Routine OfferRoutine(int id);
};

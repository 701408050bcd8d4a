#pragma once
// The upgrade screen. For now it carries what the upgrade controller and the areas call: it keeps the view
// models it was given, marks itself shown with the pop-up flag and the camera locked, and runs the callback
// of its upgrade effect. The rows and their buttons come with the screen itself.

#include <functional>
#include <optional>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/building_view_msg.h"
#include "economy/main_mgr.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"
#include "framework/ui_services/panel_status.h"

class UpgradePanel : public SingletonMono<UpgradePanel> {
public:
    static constexpr int kOfficeBuildingId = 81;

    // A tap on an unaffordable upgrade button presses that row's free-upgrade button when it shows; set by
    // the A/B switch "lvup_ads".
    bool m_bIsAdsAutoClick = false;
    bool AdsBtnAutoClick() const { return m_bIsAdsAutoClick; }

    // The mission condition the task guide points at, and its marker.
    MCType curMCType = MCType::None;
    eng::Ref<eng::GameObject> taskGuild;

    // What the screen shows now.
    bool isShown = false;
    bool isOffice = false;
    int curBuildingId = 0;
    std::optional<BuildingViewMsg> buildingMsg;
    std::vector<UnitViewMsg> unitMsgs;
    float buildingProgress = 0.0f;

    void ShowPanel(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units) {
        if (building.id == kOfficeBuildingId) {
            ShowOfficePanel(building, units);
            return;
        }
        Open(building, units, false);
    }
    void ShowOfficePanel(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units) {
        Open(building, units, true);
    }
    void UpdatePanelMsgs(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units) {
        buildingMsg = building;
        unitMsgs = units;
        // Each row's manager limit is checked before the row is filled.
        for (UnitViewMsg& unit : unitMsgs) BUpgradeCtrl::Instance()->CheckLimitByUnitDataId(unit);
    }
    // Refreshes the row of that unit and the building's progress.
    void UpdateSignleMsg(const UnitViewMsg& unit, float progress, bool officeUnit) {
        (void)officeUnit;
        buildingProgress = progress;
        for (UnitViewMsg& row : unitMsgs)
            if (row.id == unit.id) row = unit;
    }
    void UpdateUnitChangeInfos() {}
    // Only while the screen shows: it closes, then the callback runs.
    void UpgradeEffect(const std::function<void()>& callback) {
        if (!isShown) return;
        Close();
        if (callback) callback();
    }
    void RecoverUpgradePanel() {
        isShown = true;
        PanelStatus::IsUpgradePanelShow = true;
    }
    void HideTaskGuide() {
        if (eng::GameObject* marker = taskGuild.get()) marker->SetActive(false);
        curMCType = MCType::None;
    }
    void Close() {
        if (!isShown) return;
        isShown = false;
        PanelStatus::IsUpgradePanelShow = false;
        PanelStatus::SetIsPopUpShow(false);
        if (MainMgr* main = MainMgr::Instance()) {
            main->UpgradeShowOrHideUI(true);
            main->CameraCtrl(true);
        }
    }

private:
    void Open(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units, bool office) {
        PanelStatus::SetIsPopUpShow(true);
        if (MainMgr* main = MainMgr::Instance()) {
            main->UpgradeShowOrHideUI(false);
            main->CameraCtrl(false);
        }
        isShown = true;
        isOffice = office;
        PanelStatus::IsUpgradePanelShow = true;
        curBuildingId = building.id;
        UpdatePanelMsgs(building, units);
    }
};

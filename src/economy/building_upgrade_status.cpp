/*
 * Keeps a pair of indicator objects in step with whether an upgrade of one building can be
 * afforded right now. A coroutine re-evaluates at a fixed interval, using an area and building id
 * given through InitValue or taken from the parent building. While some unit is below its maximum,
 * only unit upgrades are considered; otherwise the building's own upgrade is. The check only reads
 * levels and resources and spends nothing.
 */
#include "economy/building_upgrade_status.h"

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "engine/platform/log.h"

void BuildingUpgradeStatus::OnEnable() {
    StartCoroutine(Refresh());
}

eng::Routine BuildingUpgradeStatus::Refresh() {
    co_await eng::WaitSeconds(kFirstDelay);
    while (true) {
        if (m_eArea != BAreaType::Default) {
            UpdateMsgStatus();
        } else if (BuildingBase* building = GetComponentInParent<BuildingBase>(true)) {
            if (BAreaBase* area = building->area.get()) {
                m_eArea = area->GetAreaType();
                m_iBuildingId = building->buildingID;
                UpdateMsgStatus();
            }
        }
        co_await eng::WaitSeconds(kInterval);
    }
}

void BuildingUpgradeStatus::InitValue(BAreaType area, int buildingId) {
    m_eArea = area;
    m_iBuildingId = buildingId;
    UpdateMsgStatus();
}

// The early returns leave the indicators as they last were.
void BuildingUpgradeStatus::UpdateMsgStatus() {
    if (m_eArea == BAreaType::Default) {
        eng::Log::Error("UpdateMsgStatus " + eng::EnumName(m_eArea));
        return;
    }
    buildingMsg = BUpgradeCtrl::GetBuildingLevelMsg(m_eArea, m_iBuildingId);
    dicUnitMsg.clear();
    MainMgr* main = MainMgr::Instance();
    if (!buildingMsg || !main) return;

    bool allAtMaximum = true;
    const std::vector<int>& units = buildingMsg->unitDataIDList;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(m_eArea, units[i]);
        // A unit without a level row is passed over and doesn't hold back the building upgrade. An
        // empty unit list likewise leads straight to the building's price.
        if (!row) continue;
        if (i >= buildingMsg->maxLevel.size()) {
            eng::Log::Format(
                eng::LogLevel::Error,
                "BuildingUpgradeStatus: building {} level {} has no maximum for unit {}; it counts as "
                "at its maximum",
                m_iBuildingId, buildingMsg->level, units[i]);
            continue;
        }
        // With levels 10 and 7 against maxima of 10 and 10, only the second unit is recorded as a
        // candidate.
        if (row->level < buildingMsg->maxLevel[i]) {
            dicUnitMsg[units[i]] = *row;
            allAtMaximum = false;
        }
    }

    bool possible = false;
    if (allAtMaximum) {
        possible =
            main->Star() >= buildingMsg->unlockStar &&
            main->IsEnoughResouce(static_cast<float>(buildingMsg->coinCost), ResourcesType::Coin) &&
            main->IsEnoughResouce(static_cast<float>(buildingMsg->electricCost), ResourcesType::Electricity);
    } else {
        for (const auto& [unitDataId, row] : dicUnitMsg) {
            const UnitData* unit = BUpgradeCtrl::GetUnitDataMsg(m_eArea, unitDataId);
            // A unit held back by a manager is skipped however much money there is; one affordable
            // unit without such a limit is enough.
            if (!unit || IsManagerLimit(unit->upgradelimitId, row.level)) continue;
            if (main->IsEnoughResouce(row.upgradeCost, ResourcesType::Money)) {
                possible = true;
                break;
            }
        }
    }
    Show(possible);
}

// True means blocked, the inverse of IsCanUpgrade. The needed level and manager it reports are
// dropped, as only the yes or no matters here.
bool BuildingUpgradeStatus::IsManagerLimit(int limitId, int unitLevel) {
    int needLevel = 0;
    int managerId = 0;
    return !BUpgradeCtrl::Instance()->IsCanUpgrade(limitId, unitLevel, needLevel, managerId);
}

void BuildingUpgradeStatus::Show(bool possible) {
    if (eng::GameObject* on = activeObj.get()) on->SetActive(possible);
    if (eng::GameObject* off = noactiveObj.get()) off->SetActive(!possible);
}

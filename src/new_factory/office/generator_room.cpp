/*
 * Turns the generator room's levels into visible models and a growing electricity cap into
 * electricity in the wallet. UpdateBuilding picks the room model that the unit methods then draw
 * on, while UpdateUnit and UpgradeUnit share the cached cap: the first records it as a baseline,
 * the second pays out what has been gained since and moves the baseline. UpdateUnit therefore has
 * to run before the first upgrade, or the baseline is still 0 and the whole cap is paid out.
 */
#include "new_factory/office/generator_room.h"

#include <algorithm>
#include <cstddef>

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/area_tables.h"
#include "head_factory/station_units.h"
#include "publisher/analytics/sdk_log.h"

void GeneratorRoomLvMsg::UpdateBatterys(int count, bool isUpgrade) {
    eng::Transform* row = batterys.get();
    if (!row) return;
    const int n = static_cast<int>(row->childCount());
    // With 5 battery models a count of 7 shows all 5, and a negative count shows none.
    const int shown = std::clamp(count, 0, n);
    for (int i = 0; i < n; ++i) {
        eng::Transform* battery = row->GetChild(static_cast<std::size_t>(i));
        const bool show = i < shown;
        // The active state must be read before SetActive below changes it. Going from 2 to 3
        // batteries smokes only at the third, as the first two are already active.
        if (isUpgrade && show && !battery->gameObject()->activeSelf())
            MainMgr::ShowUnlockSmokeFx(
                transform(),
                transform()->InverseTransformPoint(battery->position()) + eng::Vector3(0.0f, 0.5f, 0.0f),
                eng::Vector3::zero, {1.5f, 1.5f, 1.5f});
        battery->gameObject()->SetActive(show);
    }
}

void GeneratorRoomLvMsg::UpgradeGenerator() {
    const eng::Transform* alternator = generator.get();
    // The effect is placed in this model's local space, hence the conversion; without an
    // alternator it falls back to the model's origin.
    const eng::Vector3 at =
        alternator ? transform()->InverseTransformPoint(alternator->position()) : eng::Vector3::zero;
    MainMgr::ShowUpgradeBoxFx(transform(), at - eng::Vector3(0.0f, 1.0f, 0.0f), eng::Vector3::zero,
                              {3.5f, 3.0f, 1.5f});
}

void GeneratorRoom::Awake() {
    BuildingBase::Awake();
    BuildingName = "GeneratorRoom";
}

void GeneratorRoom::UpdateUnit(int unitDataId, int level) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    if (type == BUnitType::AltematorNumber) {
        ReportMission(MCType::UpgradeAlternator, level);
    } else if (type == BUnitType::BatteryNumber) {
        // With no model picked yet this is skipped and nothing is lost, as UpdateBuilding reads
        // the battery level itself when it picks one.
        if (GeneratorRoomLvMsg* room = m_cCurLvMsg.get()) room->UpdateBatterys(level, false);
        ReportMission(MCType::UnlockBattery, level);
    }
    // Refreshed for every unit type, not just the two above, so the baseline matches the cap as of
    // the latest update.
    if (MainMgr* main = MainMgr::Instance()) m_fCacheMaxPower = main->GetMaxElectricity();
}

void GeneratorRoom::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    GeneratorRoomLvMsg* room = m_cCurLvMsg.get();
    if (type == BUnitType::AltematorNumber) {
        if (room) room->UpgradeGenerator();
        ReportMission(MCType::UpgradeAlternator, level);
    } else if (type == BUnitType::BatteryNumber) {
        if (room) room->UpdateBatterys(level, true);
        ReportMission(MCType::UnlockBattery, level);
    }
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    // Only the difference to the baseline is paid: a cap going from 500 to 650 adds 150.
    const float cap = main->GetMaxElectricity();
    {
        // The block ends the source's lifetime right after the payment, before the save below.
        MainMgr::LedgerSource source("generator");
        main->AddRescoure(cap - m_fCacheMaxPower, ResourcesType::Electricity, "");
    }
    // Without this the next upgrade would pay the same rise a second time.
    m_fCacheMaxPower = cap;
    // The electricity pairs with the level the controller stored.
    main->SaveNow();
}

// Finds the battery unit by translating each data id of the level row into its unit id. A missing
// area, table, row or unit level ends in the same logged nullopt as a row without the unit, and
// the caller then leaves the batteries as they are.
std::optional<int> GeneratorRoom::BatteryLevel() {
    BAreaBase* owner = area.get();
    const BuildingArea* table = owner ? owner->Data() : nullptr;
    const std::optional<BuildingLevelMsg> row =
        BUpgradeCtrl::GetBuildingLevelMsg(BAreaType::Generator, buildingID);
    if (table && row)
        for (int unitDataId : row->unitDataIDList)
            if (table->GetUnitIdByData(unitDataId) == kBatteryUnit)
                if (std::optional<UnitLevelMsg> unit =
                        BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Generator, unitDataId))
                    return unit->level;
    eng::Log::Format(eng::LogLevel::Error,
                     "GeneratorRoom {}: the level row has no battery unit {}; no batteries shown", buildingID,
                     kBatteryUnit);
    return std::nullopt;
}

void GeneratorRoom::UpdateBuilding(int id, int level) {
    (void)id;
    if (lstLvMsg.empty()) {
        eng::Log::Format(eng::LogLevel::Error, "GeneratorRoom {}: no room models", buildingID);
    } else {
        // Level 1 maps to model 0. With 3 models, level 0 still shows model 0 and level 9 shows
        // model 2, so the index is valid for any level.
        const int shown = std::clamp(level - 1, 0, static_cast<int>(lstLvMsg.size()) - 1);
        for (std::size_t i = 0; i < lstLvMsg.size(); ++i)
            if (GeneratorRoomLvMsg* room = lstLvMsg[i].get())
                room->gameObject()->SetActive(static_cast<int>(i) == shown);
        m_cCurLvMsg = lstLvMsg[static_cast<std::size_t>(shown)];
        if (GeneratorRoomLvMsg* room = m_cCurLvMsg.get())
            if (std::optional<int> batteries = BatteryLevel()) room->UpdateBatterys(*batteries, false);
    }
    ReportMission(MCType::UpgradeAlternatorRoom, level);
}

void GeneratorRoom::UpgradeBuilding(int id, int level) {
    // The callback holds a Ref instead of a bare this and does nothing once the Ref yields null.
    // The model swap, the smoke and the log entry all happen inside it, in that order.
    eng::Ref<GeneratorRoom> self(this);
    UpgradeCameraAni(MCType::UpgradeAlternatorRoom, BAreaType::Generator, id, [self, id, level] {
        GeneratorRoom* room = self.get();
        if (!room) return;
        room->UpdateBuilding(id, level);
        MainMgr::ShowUnlockSmokeFx(room->transform(), {0.0f, 0.5f, 0.0f}, eng::Vector3::zero,
                                   {4.0f, 4.0f, 4.0f});
        SDKLog::SendMsgs(room->BuildingName, 0, level);
    });
}

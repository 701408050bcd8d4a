#include "new_factory/office/office.h"

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/station_units.h"
#include "publisher/analytics/sdk_log.h"

void Office::InitShow() {
    BuildingName = "Office";
    for (const eng::Ref<MilkTruck>& truck : lstMilkTrucks)
        if (truck) truck->InitValue();
}

void Office::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    const float v = GetUnitLvValue(type);
    const int n = eng::TruncToInt(v);
    const MainMgr* main = MainMgr::Instance();
    const float mul = v * (main ? main->zoomCount : 0.01f);
    switch (type) {
        case BUnitType::MilkTruckSpeed:
            for (const eng::Ref<MilkTruck>& truck : lstMilkTrucks)
                if (truck) truck->UpdateSpeed(mul, isUpgrade);
            ReportMission(MCType::UpgradeMilkTruckSpeed, level);
            break;
        case BUnitType::MilkTruckNumber:
            for (std::size_t i = 0; i < lstMilkTrucks.size(); ++i)
                if (MilkTruck* truck = lstMilkTrucks[i].get())
                    truck->UpdateActive(static_cast<int>(i) < n, isUpgrade);
            ReportMission(MCType::UnlockMilkTruck, n);
            break;
        case BUnitType::MilkTruckCapacity:
            for (const eng::Ref<MilkTruck>& truck : lstMilkTrucks)
                if (truck) {
                    truck->m_iMaxMilk = n;
                    truck->UpdateShowMilk();
                }
            ReportMission(MCType::UpgradeTruckCapacity, level);
            break;
        default:
            break;
    }
}

void Office::UpdateUnit(int unitDataId, int level) {
    ApplyUnit(unitDataId, level, false);
}

void Office::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ApplyUnit(unitDataId, level, true);
}

void Office::UpgradeBuilding(int id, int level) {
    UpdateBuilding(id, level);
    SDKLog::SendMsgs("Office", 0, level);
}

void Office::SetMilkLoadSpeed(float mul) {
    for (const eng::Ref<MilkTruck>& truck : lstMilkTrucks)
        if (truck) truck->m_fLoadSpeedMul = mul;
}

void Office::UpgradeMilkLoadSpeed(float mul) {
    for (const eng::Ref<MilkTruck>& truck : lstMilkTrucks)
        if (truck) truck->UpgradeLoadSpeed(mul);
}

void FactoryOffice::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

Office* FactoryOffice::GetOffice() const {
    return lstBuildings.empty() ? nullptr : dynamic_cast<Office*>(lstBuildings.front().get());
}

bool FactoryOffice::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    Office* office = GetOffice();
    return office && GuideToBuilding(task, office->buildingID, position, orthographicSize);
}

bool FactoryOffice::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    Office* office = GetOffice();
    return office && office->TryGetUpgradeCameraValue(position, orthographicSize);
}

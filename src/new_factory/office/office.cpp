/*
 * Spreads the office's unit levels over the vehicles that carry out the work: milk trucks,
 * forklifts and, through the order building, delivery carts. Loading a level and buying one share
 * ApplyUnit, and its isUpgrade flag tells the vehicles which of the two is happening. InitShow has
 * to run before the order units are applied, since it looks up the order building they need. The
 * area class at the end treats its first building as the office and answers camera queries from
 * it.
 */
#include "new_factory/office/office.h"

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/action_center.h"
#include "head_factory/station_units.h"
#include "new_factory/orders/order_building.h"
#include "publisher/analytics/sdk_log.h"

void Office::InitShow() {
    BuildingName = "Office";
    MainMgr* main = MainMgr::Instance();
    const auto* orders = main ? main->GetBArea<OrderArea>(BAreaType::OrderArea) : nullptr;
    // Stays null when the manager or the order area is absent; OrderMgr then logs an error each
    // time an order unit is applied.
    orderMgr = orders ? orders->GetOrderBuilding() : nullptr;
    for (const eng::Ref<MilkTruck>& truck : lstMilkTrucks)
        if (truck) truck->InitValue();
    for (const eng::Ref<MilkForkLift>& forklift : lstForkTrucks)
        if (forklift) forklift->InitValue();
    for (const auto* list : {&lstDieForkLifts, &lstCheeseForkLifts})
        for (const eng::Ref<CheeseForkLift>& forklift : *list)
            if (forklift) forklift->InitValue();
}

// The effect comes from the unit's current value, not from the level passed in. The level serves
// only the mission reports of speed and capacity units; number units report the count n instead.
void Office::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    const float v = GetUnitLvValue(type);
    // Fractions are cut off, so a value of 2.9 gives 2 vehicles.
    const int n = eng::TruncToInt(v);
    const MainMgr* main = MainMgr::Instance();
    // Speed values are scaled down to a multiplier: with the fallback of 0.01 a value of 150
    // becomes 1.5.
    const float mul = v * (main ? main->zoomCount : 0.01f);
    switch (type) {
        case BUnitType::MilkTruckSpeed:
            for (const eng::Ref<MilkTruck>& truck : lstMilkTrucks)
                if (truck) truck->UpdateSpeed(mul, isUpgrade);
            ReportMission(MCType::UpgradeMilkTruckSpeed, level);
            break;
        case BUnitType::MilkTruckNumber:
            // The first n slots become active and the rest inactive, so n = 2 leaves slots 0 and 1
            // on. An empty slot still uses up its index, and an n beyond the list activates every
            // truck.
            for (std::size_t i = 0; i < lstMilkTrucks.size(); ++i)
                if (MilkTruck* truck = lstMilkTrucks[i].get())
                    truck->UpdateActive(static_cast<int>(i) < n, isUpgrade);
            ReportMission(MCType::UnlockMilkTruck, n);
            break;
        case BUnitType::MilkTruckCapacity:
            for (const eng::Ref<MilkTruck>& truck : lstMilkTrucks)
                if (truck) {
                    // A plain field write that does not refresh the display, hence the call after
                    // it.
                    truck->m_iMaxMilk = n;
                    truck->UpdateShowMilk();
                }
            ReportMission(MCType::UpgradeTruckCapacity, level);
            break;
        case BUnitType::ForkTruckSpeed:
            for (const eng::Ref<MilkForkLift>& forklift : lstForkTrucks)
                if (forklift) forklift->UpdateSpeed(mul, isUpgrade);
            ReportMission(MCType::UpgradeForkTruckSeed, level);
            break;
        case BUnitType::ForkTruckNumber:
            for (std::size_t i = 0; i < lstForkTrucks.size(); ++i)
                if (MilkForkLift* forklift = lstForkTrucks[i].get())
                    forklift->UpdateActive(static_cast<int>(i) < n, isUpgrade);
            ReportMission(MCType::UnlockForkTruck, n);
            break;
        case BUnitType::ForkliftSpeed:
            for (const auto* list : {&lstDieForkLifts, &lstCheeseForkLifts})
                for (const eng::Ref<CheeseForkLift>& forklift : *list)
                    if (forklift) forklift->UpdateSpeed(mul, isUpgrade);
            ReportMission(MCType::UpgradeForkliftSpeed, level);
            break;
        case BUnitType::ForkliftNumber:
            // The index restarts for each list, so n applies to each one separately: n = 2 allows
            // two die forklifts and two cheese forklifts, four in all.
            for (const auto* list : {&lstDieForkLifts, &lstCheeseForkLifts})
                for (std::size_t i = 0; i < list->size(); ++i)
                    if (CheeseForkLift* forklift = (*list)[i].get())
                        forklift->UpdateActive(static_cast<int>(i) < n, isUpgrade);
            ReportMission(MCType::UnlockeForklift, n);
            break;
        case BUnitType::OrderTruckSpeed:
            // Without an order building only the vehicle change is skipped; the mission is still
            // reported.
            if (OrderBuilding* orders = OrderMgr(type)) orders->UpdateOrderCartSpeed(mul, isUpgrade);
            ReportMission(MCType::UpgradeDeliveryTruckSpeed, level);
            break;
        case BUnitType::OrderTruckNumber:
            if (OrderBuilding* orders = OrderMgr(type)) orders->UpdateOrderCarts(n, isUpgrade);
            // Raised after the carts have their new count, so listeners see the updated state, and
            // not when a level is merely loaded.
            if (isUpgrade) GameEvent::FixedOrderUnlockStatus.Invoke();
            ReportMission(MCType::UnlockDeliveryTruck, n);
            break;
        default:
            break;
    }
}

// Can return null after logging, so callers must check the result.
OrderBuilding* Office::OrderMgr(BUnitType unit) {
    OrderBuilding* orders = orderMgr.get();
    if (!orders)
        eng::Log::Format(eng::LogLevel::Error, "Office: no order building for unit {}", eng::EnumName(unit));
    return orders;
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

// Replaces the multiplier on each truck, so repeated calls do not compound: 2 and then 3 leaves 3,
// not 6.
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
    // The cast yields null when the first entry is empty or another kind of building; later
    // entries are not searched.
    return lstBuildings.empty() ? nullptr : dynamic_cast<Office*>(lstBuildings.front().get());
}

bool FactoryOffice::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    Office* office = GetOffice();
    // Without an office this returns false and leaves position and size untouched.
    return office && GuideToBuilding(task, office->buildingID, position, orthographicSize);
}

bool FactoryOffice::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    Office* office = GetOffice();
    // Every building id gets the office's own view, with no shift or size change added here.
    return office && office->TryGetUpgradeCameraValue(position, orthographicSize);
}

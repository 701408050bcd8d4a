/*
 * Sets up the single food workshop building without an area table and derives the area's camera
 * views from that building's view. TryGetUpgradeGuidePos forwards to TryGetUpgradePos, so both
 * answer alike.
 */
#include "new_factory/orders/workshop_area.h"

#include "economy/building_base.h"
#include "engine/platform/log.h"
#include "new_factory/orders/food_workshop.h"

void WorkshopArea::InitValue() {
    BuildingBase* building = lstBuildings.empty() ? nullptr : lstBuildings.front().get();
    if (!building) {
        eng::Log::Error("WorkshopArea: no workshop building");
        return;
    }
    // Set before InitShow so that the building's setup can already read its area and id.
    building->area = this;
    building->buildingID = FoodWorkshop::kBuildingId;
    building->InitShow();
    building->m_bIsInitValue = true;
}

bool WorkshopArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    if (BuildingBase* first = lstBuildings.empty() ? nullptr : lstBuildings.front().get())
        first->TryGetUpgradeCameraValue(position, orthographicSize);
    // Without a building the offset lands on the caller's own values.
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize += 3.0f;
    return true;
}

bool WorkshopArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    (void)task;
    return TryGetUpgradePos(0, position, orthographicSize);
}

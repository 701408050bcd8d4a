/*
 * Passes set-up, upgrades and camera requests from the area classes to their buildings. The camera
 * methods take a building's own view and shift it by a fixed amount per area. In the processing
 * area one building serves several ids, so `GetBuilding` there also tells it which id it now
 * stands for.
 */
#include "head_factory/head_factory_areas.h"

#include "economy/building_base.h"
#include "framework/config/area_tables.h"

namespace {

// Building 0's upgrade view, moved by (dx, 0, -dx) and resized.
bool FirstBuildingView(BAreaBase& owner, float dx, float sizeDelta, eng::Vector3& position, float& size) {
    // The view comes from the first building whatever id was asked for. Without one, the shift is
    // applied to the values the caller passed in.
    BuildingBase* first = owner.lstBuildings.empty() ? nullptr : owner.lstBuildings.front().get();
    if (first) first->TryGetUpgradeCameraValue(position, size);
    // A `dx` of -5 moves the view by (-5, 0, 5).
    position += eng::Vector3(dx, 0.0f, -dx);
    size += sizeDelta;
    return true;
}

}  // namespace

void DairyArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool DairyArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* building = GetBuilding(buildingId);
    // The shift below is applied even when this is false, so the values are a building's view only
    // when the method returns true.
    const bool found = building && building->TryGetUpgradeCameraValue(position, orthographicSize);
    position += eng::Vector3(-9.0f, 0.0f, 9.0f);
    orthographicSize -= 5.0f;
    return found;
}

void StorageArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool StorageArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    // The size shrinks by 3 here, while the office view grows by 3.
    return FirstBuildingView(*this, -5.0f, -3.0f, position, orthographicSize);
}

void ProcessingArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

void ProcessingArea::InitAreaShow() {
    BuildingBase* building = processing.get();
    if (!building) return;
    // Set before `InitShow`, so the building already knows its area while it sets itself up.
    building->area = this;
    building->InitShow();
}

void ProcessingArea::UpgradeUnit(int buildingId, int unitDataId, int level) {
    (void)buildingId;
    // Only the unit id and level are passed on; the `buildingID` of the building stays as it was.
    if (BuildingBase* building = processing.get()) building->UpgradeUnit(unitDataId, level);
}

void ProcessingArea::UpgradeBuilding(int buildingId, int level) {
    if (BuildingBase* building = processing.get()) building->UpgradeBuilding(buildingId, level);
}

void ProcessingArea::UnlockBuilding(int buildingId) {
    if (BuildingBase* building = processing.get()) building->Unlock(buildingId);
}

// This getter changes state: asking for 22 and then 23 returns the same building, now marked 23. A
// pointer kept from the first call therefore also stands for 23.
BuildingBase* ProcessingArea::GetBuilding(int buildingId) {
    BuildingBase* building = processing.get();
    if (building) building->buildingID = buildingId;
    return building;
}

bool ProcessingArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    // Going through `GetBuilding` marks the building with the requested id before its view is
    // read.
    BuildingBase* building = GetBuilding(buildingId);
    if (building) building->TryGetUpgradeCameraValue(position, orthographicSize);
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize += 3.0f;
    return true;
}

bool ProcessingArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    // The press building stands for every line; the guide shows the first line, the one a task starts on.
    const BuildingArea* table = Data();
    // The first row of the area's table decides; 21 is used when the table is missing or empty.
    const int first = table && !table->buildingModles.empty() ? table->buildingModles.front().id : 21;
    return GuideToBuilding(task, first, position, orthographicSize);
}

void OfficeArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool OfficeArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    return FirstBuildingView(*this, -3.0f, 3.0f, position, orthographicSize);
}

void HeadFactoryRipeningArea::InitAreaShow() {
    const BuildingArea* table = Data();
    // Without a row there is no id to share, so the base class does the set-up.
    if (!table || table->buildingModles.empty()) {
        BAreaBase::InitAreaShow();
        return;
    }
    // Every building in the list gets this one id, whatever its position.
    const int id = table->buildingModles.front().id;
    for (const eng::Ref<BuildingBase>& entry : lstBuildings)
        if (BuildingBase* building = entry.get()) building->InitValue(this, id);
}

/*
 * Works out the upgrade camera's view and the guide hand's height for the packing area, starting
 * from the first building's camera values.
 */
#include "new_factory/packing/packing_area.h"

#include "economy/building_base.h"

namespace {

float GuideHeight(MCType task) {
    switch (task) {
        case MCType::UnlockPackingSlice:
            return 270.0f;
        case MCType::UnlockPackingEquipment:
            return 300.0f;
        case MCType::UpgradePackingStorage:
            return 400.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

void PackingArea::InitValue() {
    BAreaBase::InitValue();
    BAreaBase::InitAreaShow();
}

// Shifts whatever `position` holds: with no building, the caller's own value is moved and the size
// is left as it was. The result is true in either case.
bool PackingArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    if (!lstBuildings.empty())
        if (BuildingBase* first = lstBuildings.front().get())
            first->TryGetUpgradeCameraValue(position, orthographicSize);
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    return true;
}

bool PackingArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    SetGuideInfo(task, 0.0f, 0.0f);
    TryGetUpgradePos(0, position, orthographicSize);
    orthographicSize += 3.0f;
    // Tasks without a height of their own get 0 from GuideHeight.
    SetGuideInfo(task, 0.0f, GuideHeight(task));
    return true;
}

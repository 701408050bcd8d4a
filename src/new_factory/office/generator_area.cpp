/*
 * Answers where the camera should look for the generator room's and the vault's areas. The queries
 * read and write the caller's position and size in place: the first building may fill them in,
 * then the shift is added on top. The guide queries hand the task to the upgrade panel before they
 * work out the view.
 */
#include "new_factory/office/generator_area.h"

#include "economy/building_base.h"
#include "screens/upgrade_panel.h"

namespace {

// The first building's upgrade view from (-5, 0, +5) further out; the size as the building gives it.
void FirstBuildingView(const BAreaBase& area, eng::Vector3& position, float& orthographicSize) {
    if (!area.lstBuildings.empty())
        if (BuildingBase* first = area.lstBuildings.front().get())
            first->TryGetUpgradeCameraValue(position, orthographicSize);
    // Added even when there is no building, so the caller must pass a set position: (1, 0, 2) then
    // becomes (-4, 0, 7).
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
}

void ShowGuide(MCType task) {
    if (UpgradePanel* panel = UpgradePanel::Instance()) panel->SetGuideInfo(task, 0.0f, 0.0f);
}

}  // namespace

void GeneratorArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool GeneratorArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    FirstBuildingView(*this, position, orthographicSize);
    orthographicSize += 2.0f;
    return true;
}

bool GeneratorArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    ShowGuide(task);
    return TryGetUpgradePos(0, position, orthographicSize);
}

namespace Curdworks {

void VaultArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool VaultArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    FirstBuildingView(*this, position, orthographicSize);
    orthographicSize += 2.0f;
    return true;
}

bool VaultArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    ShowGuide(task);
    // Calls the helper directly, because TryGetUpgradePos would also add 2 to the size.
    FirstBuildingView(*this, position, orthographicSize);
    return true;
}

}  // namespace Curdworks

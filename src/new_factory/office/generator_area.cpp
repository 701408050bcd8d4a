#include "new_factory/office/generator_area.h"

#include "economy/building_base.h"
#include "screens/upgrade_panel.h"

void GeneratorArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool GeneratorArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    if (!lstBuildings.empty())
        if (BuildingBase* first = lstBuildings.front().get())
            first->TryGetUpgradeCameraValue(position, orthographicSize);
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize += 2.0f;
    return true;
}

bool GeneratorArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    if (UpgradePanel* panel = UpgradePanel::Instance()) panel->SetGuideInfo(task, 0.0f, 0.0f);
    return TryGetUpgradePos(0, position, orthographicSize);
}

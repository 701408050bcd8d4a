#pragma once
// The area of the New Factory's workshop building. For now it carries the camera value a tap on the workshop
// moves to.

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "new_factory/new_factory_areas.h"

class WorkshopArea : public NewFactoryArea<BAreaType::Workshop> {
public:
    // Always true: the first building's upgrade view moved by (-5, -5, +5), its size raised by 3.
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override {
        (void)task;
        BuildingBase* first = lstBuildings.empty() ? nullptr : lstBuildings.front().get();
        if (first) first->TryGetUpgradeCameraValue(position, orthographicSize);
        position = position + eng::Vector3(-5.0f, -5.0f, 5.0f);
        orthographicSize += 3.0f;
        return true;
    }
};

#pragma once
// The area of the food workshop (type Workshop, no area table): it sets up its one building (9981) itself
// and looks at the building's camera view from x - 5, z + 5, three sizes further out.

#include "economy/b_area_base.h"

class WorkshopArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Workshop; }
    // The first building gets this area, the id 9981 and its InitShow; no table is read.
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};

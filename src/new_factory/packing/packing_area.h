#pragma once
// The older area class of the packing type (10): camera positions only. The New Factory's scene holds a
// CheesePackingArea instead, which the cheese forklifts, the box store and the box counts need.

#include "economy/b_area_base.h"

class PackingArea : public BAreaBase {
public:
    void InitValue() override;
    BAreaType GetAreaType() override { return BAreaType::Packing; }
    // The first building's view from (-5, 0, +5) further out, 3 larger; the upgrade screen's guide hand
    // stands lower for the cutting rooms, the packing rooms and the box store.
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    // The first building's view from (-5, 0, +5) further out, at its own size.
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};

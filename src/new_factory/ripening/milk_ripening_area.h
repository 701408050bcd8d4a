#pragma once
// The two area classes of the ripening area type (4). MilkRipeningArea answers the cheese forklifts (both
// forklift path interfaces); RipeningArea is the older area with camera positions only, which the scene
// controller's income sum reads. A scene whose forklifts work at area 4 holds a MilkRipeningArea.

#include "economy/b_area_base.h"
#include "new_factory/truck_path.h"

class MilkRipeningArea : public BAreaBase, public ITruckUpLoadPath, public ITruckLoadPath {
public:
    void InitValue() override;
    BAreaType GetAreaType() override { return BAreaType::Ripening; }
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpLoadPoint(int upload, PathCell*& target) override;
    bool TryGetLoadPoint(int load, PathCell*& target) override;
};

class RipeningArea : public BAreaBase {
public:
    void InitValue() override;
    BAreaType GetAreaType() override { return BAreaType::Ripening; }
    // Before the first tutorial has finished the guide leaves the camera where it is.
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};

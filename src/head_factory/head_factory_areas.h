#pragma once
// The area classes that register the Head Factory's older buildings with the scene controller, so that the
// upgrade controller reaches them: the dairy (niu first, niu2 second), the milk storage, the processing area
// (one press building standing for buildings 21, 22 and 23) and the office. Each
// sets up its buildings when it starts and gives the camera's upgrade view of a building.
//
// A task's GO leads to the area's upgrade view.

#include "economy/b_area_base.h"
#include "engine/core/ref.h"
#include "new_factory/ripening/milk_ripening_area.h"

class DairyArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Dairy; }
    void InitValue() override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override {
        return GuideToFirstBuilding(task, position, orthographicSize);
    }
};

class StorageArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Storage; }
    void InitValue() override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override {
        return GuideToFirstBuilding(task, position, orthographicSize);
    }
};

// Its single building is told which line it stands for by its buildingID; everything is forwarded to it
// without an id check.
class ProcessingArea : public BAreaBase {
public:
    eng::Ref<BuildingBase> processing;

    BAreaType GetAreaType() override { return BAreaType::Processing; }
    void InitValue() override;
    void InitAreaShow() override;
    void UpgradeUnit(int buildingId, int unitDataId, int level) override;
    void UpgradeBuilding(int buildingId, int level) override;
    void UnlockBuilding(int buildingId) override;
    BuildingBase* GetBuilding(int buildingId) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
};

class OfficeArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Office; }
    void InitValue() override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override {
        return GuideToFirstBuilding(task, position, orthographicSize);
    }
};

// The Head Factory's ripening area: the drying building and the ripening hall both stand for building 41,
// so each is set up with the area's one building row and both hear its upgrades.
class HeadFactoryRipeningArea : public RipeningArea {
public:
    void InitAreaShow() override;
};

#pragma once
// The area classes that register the Head Factory's older buildings with the scene controller, so that the
// upgrade controller reaches them: the dairy (niu first, niu2 second), the milk storage and the office. Each
// sets up its buildings when it starts and gives the camera's upgrade view of a building.
//
// For now they give no mission guide views; those come with the guides.

#include "economy/b_area_base.h"

class DairyArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Dairy; }
    void InitValue() override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};

class StorageArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Storage; }
    void InitValue() override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};

class OfficeArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Office; }
    void InitValue() override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};

#pragma once
// The New Factory's office (area type Office 8): the building whose units are the vehicles. It sets the
// milk trucks up when it shows and applies their speed (801), number (802) and capacity (803); the storage
// passes the trucks' pumping rate through it.

#include <vector>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "engine/core/ref.h"
#include "new_factory/milk/milk_truck.h"

class Office : public BuildingBase {
public:
    std::vector<eng::Ref<MilkTruck>> lstMilkTrucks;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override { (void)id, (void)level; }

    void SetMilkLoadSpeed(float mul);
    void UpgradeMilkLoadSpeed(float mul);

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
};

class FactoryOffice : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Office; }
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    Office* GetOffice() const;
};

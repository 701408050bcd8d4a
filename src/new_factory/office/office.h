#pragma once
// The New Factory's office (area type Office 8): the building whose units are the vehicles. It sets the
// milk trucks up when it shows and applies their speed (801), number (802) and capacity (803); the storage
// passes the trucks' pumping rate through it. It also sets the forklifts up and applies the milk forklifts'
// speed (811) and number (812) and the cheese forklifts' speed (821) and number (822), the number to both
// cheese lists alike. It finds the order building when it shows and applies the order carts' speed (831)
// and number (832); a player upgrade of 832 also tells the order screen's fixed-order card, which unlocks
// with the carts. Without an order building (its area not registered when the office shows) both units
// act on nothing, logged.

#include <vector>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "engine/core/ref.h"
#include "new_factory/curd/milk_fork_lift.h"
#include "new_factory/milk/milk_truck.h"
#include "new_factory/ripening/cheese_fork_lift.h"

class OrderBuilding;
class OrderCart;

class Office : public BuildingBase {
public:
    std::vector<eng::Ref<MilkTruck>> lstMilkTrucks;
    std::vector<eng::Ref<MilkForkLift>> lstForkTrucks;
    // From the pressing area to ripening, and from ripening to packing.
    std::vector<eng::Ref<CheeseForkLift>> lstDieForkLifts;
    std::vector<eng::Ref<CheeseForkLift>> lstCheeseForkLifts;
    // Set in the scene and not read: the order building holds its carts.
    std::vector<eng::Ref<OrderCart>> lstOrderCarts;
    eng::Ref<OrderBuilding> orderMgr;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override { (void)id, (void)level; }

    void SetMilkLoadSpeed(float mul);
    void UpgradeMilkLoadSpeed(float mul);

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
    // The order building, logged when there is none.
    OrderBuilding* OrderMgr(BUnitType unit);
};

class FactoryOffice : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Office; }
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    Office* GetOffice() const;
};

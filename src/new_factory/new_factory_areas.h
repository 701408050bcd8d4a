#pragma once
// The areas the New Factory registers for its producing stations. For now each is an area of its type
// whose buildings report their money per minute; the stations come with the New Factory.

#include "economy/b_area_base.h"
#include "engine/core/ref.h"
#include "new_factory/packing/packed_cheeses.h"
#include "new_factory/ripening/milk_ripening_area.h"

// An area of a fixed type that sets up its buildings when it starts; a task's GO leads to its first
// building's camera view (the Head Factory's tasting room and parking stand in such areas too).
template <BAreaType Type>
class NewFactoryArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return Type; }
    void InitValue() override {
        BAreaBase::InitValue();
        InitAreaShow();
    }
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override {
        return GuideToFirstBuilding(task, position, orthographicSize);
    }
};

class MilkTank;

// The dairy farm's area: the two farms (farm 1 first) and the milk trucks' route into them.
class DairyFarmArea : public NewFactoryArea<BAreaType::Dairy> {
public:
    PathCellList normalPaths;

    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    // The route into the farm, then farm 1's loading point of a free lane and the target farm's (farm 2
    // when it is unlocked, else farm 1 again) of the same lane. Empty without both farms.
    PathCellList GetPathCells() override;
    // The tank of farm 1 or 2; null for any other tag or a missing farm.
    MilkTank* GetMilkTank(int farmTag) const;
};
// The processing buildings' area: their upgrade views and, for the milk forklifts, the case points of the
// first building that has one.
class MilkProcessingArea : public NewFactoryArea<BAreaType::Processing> {
public:
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetFullCasesPoint(PathCell*& point);
    bool TryGetNullCasesPoint(PathCell*& point);
};
class FinishingDieArea : public NewFactoryArea<BAreaType::FinishingDie> {};
class CheesePackingArea : public NewFactoryArea<BAreaType::Packing> {
public:
    eng::Ref<PackedCheeses> packedCheeses;
};
class TastingArea : public NewFactoryArea<BAreaType::Tasting> {};
class ParkingArea : public NewFactoryArea<BAreaType::Parking> {};

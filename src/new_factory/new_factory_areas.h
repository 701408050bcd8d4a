#pragma once
// The areas the New Factory registers for its producing stations. For now each is an area of its type
// whose buildings report their money per minute; the stations come with the New Factory.

#include "economy/b_area_base.h"
#include "engine/core/ref.h"
#include "new_factory/packing/packed_cheeses.h"
#include "new_factory/ripening/milk_ripening_area.h"

class TastingRoom;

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

class DairyFarmArea : public NewFactoryArea<BAreaType::Dairy> {};
class MilkProcessingArea : public NewFactoryArea<BAreaType::Processing> {};
class FinishingDieArea : public NewFactoryArea<BAreaType::FinishingDie> {};
class CheesePackingArea : public NewFactoryArea<BAreaType::Packing> {
public:
    eng::Ref<PackedCheeses> packedCheeses;
};
class TastingArea : public NewFactoryArea<BAreaType::Tasting> {};
// The tasting area the visitors find their room through. Not a TastingArea: the scene controller's income
// sum leaves the tasting room out.
class CheeseTastingArea : public NewFactoryArea<BAreaType::Tasting> {
public:
    // Its first building, when that is a tasting room.
    TastingRoom* GetTastingRoom();
    // The room's view moved by (-5, 0, +5), 3 smaller; the task guide takes the same.
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};
class ParkingArea : public NewFactoryArea<BAreaType::Parking> {};

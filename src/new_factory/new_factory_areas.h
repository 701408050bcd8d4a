#pragma once
// The areas the New Factory registers for its producing stations. For now each is an area of its type
// whose buildings report their money per minute; the stations come with the New Factory.

#include "economy/b_area_base.h"
#include "engine/core/ref.h"
#include "new_factory/curd/milk_porter.h"
#include "new_factory/packing/packed_cheeses.h"
#include "new_factory/ripening/milk_ripening_area.h"
#include "new_factory/truck_path.h"

namespace eng {
class PathCurve;
}  // namespace eng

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
// The pressing area: the full-case slots the milk forklifts fill and the arms empty, the empty-case slots the
// arms fill and the forklifts empty, and the arms' rail. A slot's two points hang directly under the slot.
// Nothing here is saved: the area starts with three empty cases and no full one.
class FinishingDieArea : public NewFactoryArea<BAreaType::FinishingDie>, public ITruckLoadPath {
public:
    static constexpr int kStartEmptyCases = 3;

    eng::Ref<eng::PathCurve> railPath;
    std::vector<eng::Ref<TransportCase>> lstGrabCases;
    std::vector<eng::Ref<TransportCase>> lstEmptyCases;
    int m_iMaxGrabCases = 0;
    int m_iMaxEmptyCases = 0;
    int m_iCurGrabCases = 0;
    int m_iCurEmptyCases = kStartEmptyCases;

    void InitValue() override;
    void UnlockBuilding(int buildingId) override;

    // The arm's full case: the last slot with a case and a free arm point.
    bool TryGetFullCasesPoint(PathCell*& point);
    // The forklift's drop: the first slot without a case and a free truck point.
    bool TryGetNullFullCasesPoint(PathCell*& point);
    // The forklift's empty case: the first slot with a case and a free truck point.
    bool TryGetEmptyCasesPoint(PathCell*& point);
    // The arm's empty-case drop: the first slot without a case and a free arm point.
    bool TryGetNullEmptyCasesPoint(PathCell*& point);
    bool TryGetLoadPoint(int load, PathCell*& target) override;
    bool TryGetTruckLoadGoodsPoint(int load, PathCell*& point) { return TryGetLoadPoint(load, point); }

private:
    void PutDownFullCase(eng::Transform* slot);
    void PutUpFullCase(eng::Transform* slot);
    void PutDownEmptyCase(eng::Transform* slot);
    void PutUpEmptyCase(eng::Transform* slot);
};
// The packing buildings' area: it owns the box store, answers the cheese forklifts with the first unlocked
// packing building's shelf and shows the order screen's open button once a packing building is unlocked.
class CheesePackingArea : public NewFactoryArea<BAreaType::Packing>,
                          public ITruckUpLoadPath,
                          public IWorkUploadPath {
public:
    eng::Ref<PackedCheeses> packedCheeses;

    void InitValue() override;
    void InitAreaShow() override;
    void UnlockBuilding(int buildingId) override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpLoadPoint(int upload, PathCell*& target) override;
    // Nothing asks it; it answers false in every case.
    bool TryGetUploadPaths(PathCellList& paths, const std::vector<std::any>& lstParam) override;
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

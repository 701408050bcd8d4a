#pragma once
// The New Factory's pressing building (area type FinishingDie 12): its arm tips full transport cases into
// its die machine, each tip paying the building's income; the machine presses pieces, which the goods
// porter carries to the goods shelf, where the cheese forklifts load them.
//
// Nothing of the building's goods is saved; levels and the unlock are the upgrade controller's.

#include "economy/building_base.h"
#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

class DieMachine;
class FinishingDieArea;
class GoodsPorter;
class GoodsShelf;
class MechanicalArm;

class FinishingDie : public BuildingBase {
public:
    eng::Ref<MechanicalArm> mechanicalArm;
    eng::Ref<DieMachine> dieMachine;
    eng::Ref<GoodsShelf> goodsShelf;
    eng::Ref<GoodsPorter> goodsPorter;
    eng::Ref<FinishingDieArea> dieArea;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    void Unlock(int id) override;
    bool TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                              PathCellList& putDownPath) override;
    float GetIcomeOneMin() override;

    // One pressing's pay before double income: unit 1201 x the income ratio x (1 + the manager's buff).
    float PressingIncome();
    void EarnIncome(eng::Vector3 position);
    // For the cheese forklifts: the shelf's put-up point while unlocked, holding `load` and not reserved.
    bool TryGetUploadGoodsPoint(int load, PathCell*& point);
    bool IsStopMachine() const;
    bool IsNeedDieMilk() const { return !IsStopMachine(); }
    bool TryStartDieMachine();

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
};

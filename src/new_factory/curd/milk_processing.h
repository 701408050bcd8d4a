#pragma once
// The New Factory's processing building (area type Processing 2): one mixing pool per building level, of
// which only the current one is shown and works. A pool that is empty draws a batch of milk from the
// storage tank, pays the building's income for the cycle at once, plays its work animation with its mixing
// workers and, at 80 % of it, fills with a grid of lumps. Milk porters carry the lumps into transport
// cases; the building books lumps and case places for each trip. The next cycle waits until every lump of
// the last one has been picked up.
//
// Nothing of pools, lumps or bookings is saved; the milk is the storage tank's, which saves it.

#include <any>
#include <cstdint>
#include <vector>

#include "economy/building_base.h"
#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/math/vector2.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

class MilkPorter;
class MilkProcessing;
class MilkStorageTank;
class MilkTransportCase;
class MixingWorker;

class MilkMixingPool : public BaseBehavior {
public:
    static constexpr float kLumpsAt = 0.8f;
    static constexpr float kDoneAt = 0.99f;

    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Transform> milkLumps;
    eng::Ref<eng::GameObject> unlockFx;
    int milkMixingCount = 1000;
    bool isStartWorker = true;
    // Put-up points, one per porter tag.
    PathCellList lstPathPoints;
    std::vector<eng::Ref<MixingWorker>> lstWorkers;
    eng::Vector2 offset;
    int row = 2;
    int col = 8;
    eng::Ref<eng::GameObject> lumpTemplate;
    // How the copies of lumpTemplate are made (live objects are never cloned).
    eng::Template lumpCopy;
    float m_fBaseSpeed = 1.0f;
    int m_iMaxMilkLump = 0;
    int m_iCurMilkLump = 0;
    int m_iPrepareLump = 0;
    eng::Ref<MilkProcessing> processing;
    eng::Ref<MilkStorageTank> m_cStorageTank;
    AStatus m_eStatus = AStatus::Idle;
    bool m_bIsProcessing = false;
    bool m_bIsInit = false;

    // Since the scene started: cycles begun, milk drawn and money paid for them.
    std::int64_t m_lCycles = 0;
    std::int64_t m_lMilkDrawn = 0;
    double m_dPaid = 0.0;

    void InitValue(MilkProcessing* building);
    void Unlock(int milkLumps, MilkProcessing* building);
    void SetAcitive(bool active);
    void UpdateProcessSpeed(float mul, bool isUpgrade);
    bool IsCanWorking() const { return m_iCurMilkLump <= 0 && !m_bIsProcessing; }
    bool IsHasPrepareMilkLump() const { return m_iPrepareLump > 0 && !m_bIsProcessing; }
    int GetResidueLumps() const { return m_bIsProcessing ? 0 : m_iPrepareLump; }
    int GetMilkNeed() const { return milkMixingCount; }
    void SetMilkUse(int milk) { milkMixingCount = milk; }
    PathCell* GetPutUpPoint(int index) const;
    // Books `num` lumps; false (logged, nothing booked) when fewer are unbooked.
    bool PutUpPrepare(int num);
    void ReduceMilkLumps(const std::any& value);
    // Hands this pool's batch to the pool of a new level: its unbooked lumps, or the whole batch while it is
    // still processing (its milk is drawn and paid for). Keeps the lumps already booked, which their porters
    // still pick up here.
    int GiveUpBatch();

    void OnEnable() override;

private:
    eng::Routine OnUpdate();
    eng::Routine Working();
    void InitMilkLumps();
    eng::Vector3 GetOffsetPosition(int index) const;
    void UpdateLumpShow();
    void WorkerMixing();
    void WorkerCutting();
    float PlayedTime() const;

    bool m_bListening = false;
    bool m_bLumpsMade = false;
};

class MilkProcessing : public BuildingBase {
public:
    std::vector<eng::Ref<MilkMixingPool>> lstMixingPools;
    std::vector<eng::Ref<MilkTransportCase>> lstTransportCases;
    std::vector<eng::Ref<MilkPorter>> lstPorter;
    // One exit point per porter tag.
    PathCellList lstOutPoint;
    eng::Ref<MilkMixingPool> m_cCurMixingPool;
    eng::Ref<MilkTransportCase> m_cNotFullCase;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    void Unlock(int id) override;
    float GetIcomeOneMin() override;

    void EarnIncome(eng::Vector3 position);
    // What one cycle pays before double income: unit 201 x the income ratio x (1 + the manager's buff).
    float CycleIncome();
    // The current pool's batch of milk; 0 before any pool is current.
    virtual float GetNeedMilk();
    bool IsHasMilkLump();
    // A porter's request: books up to `workValue` lumps of the current pool and as many places of a case,
    // and gives the routes; `booked` is what the porter carries.
    bool TryGetWorkPath(int index, int workValue, int& booked, PathCellList& putUpPath,
                        PathCellList& putDownPath);
    bool TryGetFullCasesPoint(PathCell*& point);
    bool TryGetNullCasesPoint(PathCell*& point);

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
};

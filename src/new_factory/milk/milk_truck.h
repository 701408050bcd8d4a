#pragma once
// A milk truck of the New Factory: it loads at farm 1 on its way to farm 2 (or at farm 1 alone while farm 2
// is locked), unloads into the storage tank and stands idle; after two trips without the player it turns
// lazy until a tap on its wake-up target (or the automatic wake-up) gives every truck two trips again.
// Loads are not saved.

#include <cstdint>

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/actor.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class DairyFarmArea;
class MilkStorageArea;
class MilkStorageTank;
class MilkTank;

class MilkTruck : public Actor {
public:
    enum class TruckType { Normal = 0, Ads = 1 };
    enum class WorkStatus { None = 0, LoadMilk = 1, UploadMilk = 2, Lazy = 3 };

    eng::Ref<eng::Text> txtShowMilk;
    eng::Ref<eng::GameObject> milkBubblesFx;
    eng::Ref<PathCell> backPoint;
    eng::Ref<eng::GameObject> wakeUp;
    float idleDuration = 1.0f;
    int idleCount = 2;
    TruckType truckType = TruckType::Normal;
    WorkStatus m_eCurWork = WorkStatus::None;
    PathCellList lstPathCells;
    int indexTag = 0;
    int m_iMaxMilk = 3000;
    int m_iLeaveMilk = 1000;
    int m_iCurMilk = 0;
    int m_iLoadSpeed = 250;
    int m_iStartLoadSpeed = 250;
    eng::Ref<MilkTank> m_cLoadTank;
    eng::Ref<MilkStorageTank> m_cUploadTank;
    eng::Ref<PathCell> m_cSecondaryLoadPoint;
    bool m_bIsSecondary = false;
    eng::Ref<DairyFarmArea> m_cFarmArea;
    eng::Ref<MilkStorageArea> m_cStorageArea;
    float m_fLoadSpeedMul = 1.0f;
    float m_fIdleTimer = 0.0f;
    // Milk loaded at the farms and poured into the storage since the scene started.
    std::int64_t m_lLoaded = 0;
    std::int64_t m_lUnloaded = 0;

    bool IsUnlock() const { return m_bIsUnlock; }
    void InitValue();
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
    void UpdateActive(bool isActive, bool isUnlockOperation) override;
    void UpgradeLoadSpeed(float mul);
    void SetLoadSpeed(float mul) { m_fLoadSpeedMul = mul; }
    void UpdateShowMilk();
    void UpdateMaxMilk(int value);
    void SetActive(bool isShow);

    // A tap on a lazy truck: two trips again.
    void NoLazyStatus();
    void RecureCount();
    void LazyStatus() { idleCount = 0; }

    void StartToDairyFarm();
    void StartToStorage();

    void OnEnable() override;
    void Update() override;

private:
    eng::Routine IdleRoutine();
    void IdleCheck();
    void Move();
    void ArriveTarget();
    void StartLoadMilk(MilkTank* tank);
    void LoadMilk();
    void UploadMilk();
    // Milk to pump this frame: whole units of the rate; a frame too short for one unit carries its time
    // over to the next.
    int PumpStep();
    void ReleaseLastPoint();
    void SetOut(WorkStatus work);
    void ShowBubbles(bool show);

    float m_fPumpTime = 0.0f;
};

#pragma once
// The New Factory's parking lot (area Parking, building 51), opened with the tasting room. While open it
// sends a car every few seconds, up to 3 x unit 501 + 10 in use: the car queues to the waiting point, takes
// the first free space of the open space groups, parks and lets out a visitor group; when the group is back
// it pays unit 502's fee, backs out and leaves. Unit 501 opens space groups, the building level picks the
// lot's stage (its gates) and shortens the interval between cars. Nothing of the traffic is saved.

#include <deque>
#include <vector>

#include "economy/building_base.h"
#include "economy/path_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
}

class ParkingCart;

// The lot's look at one building level, with the gates that open from then on.
struct ParkingLotLvMsg {
    eng::Ref<eng::GameObject> stage;
    eng::Ref<eng::Animator> enterGate;
    eng::Ref<eng::Animator> leaveGate;
};

// Spaces that open together. A space's isUsed means taken; each space has a turning point in the lane.
class ParkingSpaceGroup : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> lockMasks;
    PathCellList lstParkingSpace;
    PathCellList lstBackPoints;
    // Once open, never closed again.
    bool m_bIsUnlock = false;

    void UpdateUnlock(bool isUnlock, bool isUnlockOperation);
    void CreatBackPoints();
    // The route start -> turning point -> first free space; false when the group is locked or full. The
    // space is not marked.
    bool TryGetSpacePaths(PathCell* start, PathCellList& paths);
};

class ParkingLot : public BuildingBase {
public:
    static constexpr int kBuildingId = 51;
    static constexpr int kSpaceData = 510101;
    static constexpr int kFeeData = 510201;
    static constexpr float kFirstCartDelay = 5.0f;

    // The template car, also the first car of the pool; copies come from cartTemplate.
    eng::Ref<ParkingCart> cartPrefab;
    eng::Template cartTemplate;
    std::vector<eng::Ref<ParkingSpaceGroup>> lstSpaceGroups;
    std::vector<ParkingLotLvMsg> lstLvMsgs;
    eng::Ref<PathCell> cartStart;
    eng::Ref<PathCell> cartWaitStart;
    eng::Ref<PathCell> cartEnter;
    eng::Ref<PathCell> cartLeave;
    PathCellList angryLeavePaths;
    PathCellList cartLeaveNormals;
    std::deque<eng::Ref<ParkingCart>> idleCarts;
    std::vector<eng::Ref<ParkingCart>> lstAllCarts;
    // Index into lstLvMsgs; -1 before the first level is shown.
    int m_cCurLv = -1;
    float m_fTimer = 0.0f;
    float m_fNewCartDelay = kFirstCartDelay;
    int m_iCachSpace = 0;
    bool m_bIsUnlock = false;
    // The building level the spawn interval is drawn for.
    int m_iCurLevel = 0;

    void GetName() override { BuildingName = "Parking"; }
    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpdateBuilding(int id, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void Unlock(int id) override;
    void UnlockStatus(bool unlocked) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    // Four fees a minute while open (a car each 15 s per group of spaces).
    float GetIcomeOneMin() override;

    void Update() override;

    // The first free space of the groups in list order.
    bool TryGetSpace(PathCellList& paths);
    const PathCellList& GetLeavePaths() const { return cartLeaveNormals; }
    void CartEnd(ParkingCart* cart);
    void CartStartEnter();
    void CartStartLeave();
    // A car from the pool (or a new copy) sets off now.
    ParkingCart* SpawnCart();
    int CartsInUse() const;
    int MaxCartsInUse() const { return 3 * m_iCachSpace + 10; }
    // Whole seconds from 4 to 10 - level, never below 4.
    static float DrawCartDelay(int buildingLevel);
    // Unit 502's value now.
    float Fee() const;

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
    ParkingCart* NewCart();
};

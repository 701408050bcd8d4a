#pragma once
// The New Factory's tasting room (area Tasting, building 91). Visitors queue at a receptionist, who
// receives one at a time and pays a 5 % tip, then at a chef, who serves one tasting at a time and pays the
// tasting income; both take unit 902's seconds. Each building level shows its own stage of workers. The
// room is built through a timed construction ("Tasting" + world 1 while it counts down, resumed at start),
// and its completion opens the parking lot.

#include <deque>
#include <vector>

#include "economy/building_base.h"
#include "economy/path_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/actor.h"
#include "framework/base_behavior.h"

namespace eng {
class BoxCollider;
class Image;
class Transform;
}  // namespace eng

class TastingRoom;
class Visitor;

// What a receptionist and a chef share: a queue at the last point of their route, served one at a time.
class TastingWorker : public Actor {
public:
    eng::Ref<eng::GameObject> canvasObject;
    // Fills from 0 to 1 over a service.
    eng::Ref<eng::Image> progress;
    // The way a visitor walks here; its last point is the desk or seat.
    PathCellList lstReceive;
    eng::Ref<Visitor> m_cCurVisitor;
    float m_fDuration = 0.0f;
    eng::Ref<TastingRoom> m_cTastingRoom;
    std::deque<eng::Ref<Visitor>> queueVisitors;
    bool m_bIsInReception = false;

    void InitValue(TastingRoom* room);
    void UpdateTime(float time, bool isUpgrade) override;
    void OnEnable() override;

    // A visitor chose this worker and is on its way.
    void Promise() { ++m_iPromised; }
    // Visitors on their way, queued or being served.
    bool HasWork() const { return m_bIsInReception || !queueVisitors.empty() || m_iPromised > 0; }
    // Leaves with its stage: at once when idle, else once it has served every visitor that chose it.
    void Retire();
    void StayOn() { m_bIsRetiring = false; }

protected:
    virtual void Release(Visitor& visitor) = 0;
    virtual void Pay() = 0;

private:
    int m_iPromised = 0;
    bool m_bIsRetiring = false;

    void Queue(Visitor* visitor);
    eng::Routine Serve();
};

class Receptionist : public TastingWorker {
protected:
    void Release(Visitor& visitor) override;
    void Pay() override;
};

class Chef : public TastingWorker {
protected:
    void Release(Visitor& visitor) override;
    void Pay() override;
};

// One building level's stage of the room and its workers.
class TastingMsg : public BaseBehavior {
public:
    std::vector<eng::Ref<Chef>> lstTastChefs;
    std::vector<eng::Ref<Receptionist>> lstReceptionists;

    void InitValue();
    // A receptionist (a chef) drawn at random, who counts the visitor as on its way: its route, with
    // receiveTag its index + 1. An empty route and -1 when the stage has none.
    PathCellList GetReceivePoints(int& receiveTag);
    PathCellList GetChefPoints(int& receiveTag);
    bool Has(const TastingWorker* worker) const;
};

class TastingRoom : public BuildingBase {
public:
    static constexpr int kBuildingId = 91;
    static constexpr int kIncomeData = 910101;
    static constexpr int kSpeedData = 910201;
    static constexpr int kParkingBuildingId = 51;

    std::vector<eng::Ref<Chef>> lstChefs;
    std::vector<eng::Ref<Receptionist>> lstReceptionists;
    std::vector<eng::Ref<TastingMsg>> lstLvMsgs;
    std::vector<eng::Ref<eng::GameObject>> hideObjs;
    eng::Ref<eng::Transform> buildCanvasTrans;
    eng::Ref<TastingMsg> m_cCurLvMsg;
    eng::Ref<eng::BoxCollider> boxCollider;
    eng::Ref<eng::BoxCollider> boxCollider_parking;

    void GetName() override { BuildingName = "Tasting"; }
    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpdateBuilding(int id, int level) override;
    void UpgradeBuilding(int id, int level) override;
    // Starts the construction countdown (again, at a start that finds it running).
    void Unlock(int id) override;
    // Open: the unlock tag reads 1 and no construction counts down.
    bool IsUnlock() override;
    float GetIcomeOneMin() override;

    // The end of the construction countdown.
    void Unlocked();
    static bool IsConstructing();
    // The current stage's workers; an empty route (logged) when there is none. The chosen worker counts
    // the visitor as on its way.
    PathCellList GetGuestPoints(int& receiveTag);
    PathCellList GetTastPoints(int& receiveTag);
    // One tasting's pay, flown in at the position.
    void EarnIncome(eng::Vector3 position);
    // One reception's tip.
    void EarnTip(eng::Vector3 position);
    // Unit 901's value now.
    float TastingIncome() const;

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
};

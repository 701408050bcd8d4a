#pragma once
// The forklifts after the brine. `chace2` waits at the end of the pool-2 conveyor, where soaked racks are
// separated into cheese pieces, loads the pieces and puts them on the ripening shelves; `chace1` takes ripe
// pieces from the ripening shelves to the packing line's input shelf once the packing building is unlocked.
//
// Both carry pieces in racks of two: the carry size is a number of racks and a trip carries twice as many
// pieces, shown on the forklift's own rack group. A load or unload step slides the fork to the rack place
// being worked, sets the trigger "PutUp" or "PutDown" and moves two pieces 0.3 s apart; the ripening
// shelves hear one value event of 1 per piece at their points.
//
// What a forklift holds is shown by its rack group, which keeps its own saved count; the forklift's own
// counters start every scene empty.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routine/routine.h"
#include "framework/base_behavior.h"
#include "framework/owned_event.h"
#include "head_factory/actor_base.h"
#include "head_factory/curd/milk_lump_racks.h"

namespace eng {
class Animator;
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace eng

class MilkRipening;
class PathCell;
class liushuixianHJ;
class yanshui2;

// What the ripening forklift needs of the pool-2 conveyor's end and the separator there: the claim of the
// loading place (one forklift at a time), the last gate that lets one soaked rack at a time reach the
// separator, the soaked racks on the conveyor, and the separation of each rack.
class RipeningConveyorEnd : public BaseBehavior {
public:
    virtual bool IsEndClaimed() const = 0;
    virtual void SetEndClaimed(bool claimed) = 0;
    virtual void SetLastGate(bool open) = 0;
    virtual int SoakedRacksOnConveyor() const = 0;
    // `listener` hears every separated rack for as long as `owner` lives.
    virtual void AddSeparateListener(const eng::Object* owner, std::function<void()> listener) = 0;
};

// The pool-2 conveyor (yanshui2: its end claim kaiguan2 and end gate) and the soaking bookkeeping (the
// soaked racks on the conveyor and the separation event) as the ripening forklift's conveyor end.
class SoakingConveyorEnd : public RipeningConveyorEnd {
public:
    eng::Ref<yanshui2> conveyor;

    bool IsEndClaimed() const override;
    void SetEndClaimed(bool claimed) override;
    void SetLastGate(bool open) override;
    int SoakedRacksOnConveyor() const override;
    void AddSeparateListener(const eng::Object* owner, std::function<void()> listener) override;
};

// What both kinds share.
class RipeningForkliftBase : public ActorBase {
public:
    static constexpr float kPieceSeconds = 0.3f;
    static constexpr int kPiecesPerRack = 2;

    float speed = 1.0f;
    float angleSpeed = 2.0f;
    eng::Ref<eng::Animator> an;
    eng::Ref<eng::NavMeshAgent> nav;
    // The fork, moved to the height of the rack place being worked.
    eng::Ref<eng::Transform> forkPoint;
    // Place 0 is the highest; a place past the last uses the last height.
    std::array<eng::Vector3, 3> lstCarryForkPos{
        eng::Vector3(0.0f, 0.7f, 0.0f), eng::Vector3(0.0f, -0.4f, 0.0f), eng::Vector3(0.0f, -1.0f, 0.0f)};
    MilkLumpRacks lumpRacks;
    int m_iShowMaxRack = 1;
    int m_iCurMaxRack = 1;
    int m_iCurRack = 0;
    int m_iCurMaxCarry = 0;
    int m_iCurCarry = 0;
    bool m_bIsInCarry = false;
    bool m_bIsUpload = false;
    int zhuangtai = 1;
    float time = 0.0f;
    // Pieces loaded and unloaded since the scene started, for the run's goods flow figures.
    std::int64_t piecesLoaded = 0;
    std::int64_t piecesUnloaded = 0;

    // Carry size in racks; the rack group gets that many usable places under the object's name + "_".
    void UpdateCarryCapacity(int rackCount);
    // The pieces on the forks as a goods counter ("goods.pieces.forks." + the object's name), and the pieces
    // loaded and unloaded ("flow.pieces.loaded." / "flow.pieces.unloaded." + the name).
    void Start() override;

protected:
    // The agent drives to the place at speed x buff x tap factor.
    void DriveTo(const eng::Transform* place);
    // Within d: squared straight distance below d squared.
    bool Within(const eng::Transform* place, float d) const;
    void ArrivalPose(const eng::Transform* place);
    void SetChe(int value);
    float ForkTween(bool loading) const;
    // Slides the fork to the place, then runs the step's routine.
    void SlideFork(int place, float seconds, std::function<void()> then);
    eng::Routine PieceSteps(bool loading);

    // One piece on or off the forks; the kinds add their hand-over.
    virtual void OnPieceLoaded() {}
    virtual void OnPieceUnloaded() {}
    virtual void LoadFollowUp() {}
    virtual void UnloadFollowUp() {}
};

class chace2 : public RipeningForkliftBase {
public:
    static inline const char* const kPieceTag = "zhishijia";

    eng::Ref<RipeningConveyorEnd> yanshui;
    eng::Ref<eng::Transform> target3;
    eng::Ref<eng::Transform> target4;
    eng::Ref<MilkRipening> milkRipeningRoom;
    eng::Ref<eng::Transform> target2;
    eng::Ref<PathCell> upLoadPoint;
    bool chuansongdai = true;
    bool m_bIsCarryStatus = false;
    float nowtime1 = 0.0f;
    float nowtime2 = 0.0f;
    float maxtime = 30.0f;
    bool gongzuio = false;
    // Whether this forklift holds the conveyor end's claim: a claim by the other one sends it to wait,
    // or both would load at the end at once and one would stand half loaded behind the shut gate.
    bool holdsEnd = false;

    chace2() {
        angleSpeed = 2.0f;
        m_iCurMaxCarry = 2;
    }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

    void StartCarry();
    void StartUpLoad();
    // A rack was separated at the conveyor end.
    void SeparateRack();

protected:
    void OnPieceUnloaded() override;
    void LoadFollowUp() override;
    void UnloadFollowUp() override;

private:
    void Loading();
    void FindingShelf();
    void ToShelf();
    void Waiting();
    void FreePoint();
};

class chace1 : public RipeningForkliftBase {
public:
    enum class WorkStatus { None = 0, ToUpload = 1, Upload = 2, ToLoad = 3, ToLeave = 4 };

    eng::Ref<MilkRipening> ripeningRoom;
    eng::Ref<eng::Transform> target0;
    eng::Ref<eng::Transform> target1;
    eng::Ref<eng::Transform> target2;
    eng::Ref<eng::Transform> target3;
    eng::Ref<liushuixianHJ> shelves;
    eng::Ref<eng::Transform> target;
    eng::Ref<PathCell> m_cLoadPoint;
    eng::Ref<PathCell> m_cUploadPoint;
    bool banyun = true;
    bool gongzuio = false;
    WorkStatus m_eCurStatus = WorkStatus::None;
    int m_iEnterMask = 37;
    int m_iLeaveMask = 69;
    // Where the packing shelf's hand-over point is looked for when the scene did not set target2: the
    // object of this name under the object named "liushuixianHJ".
    std::string shelfPointName = "UploadPoint";

    chace1() {
        angleSpeed = 6.0f;
        m_iCurMaxCarry = 0;
    }

    void Start() override;
    void Update() override;

    void StartLoad();
    void StartUpLoad();
    void SetMaskStatus(bool isEnter);
    // No caller: the older speed set from the drying building's level.
    void speeda();

protected:
    void OnPieceLoaded() override;
    void OnPieceUnloaded() override;
    void LoadFollowUp() override;
    void UnloadFollowUp() override;

private:
    bool PackingUnlocked() const;
    void FindShelf();
    void Waiting();
    void Loading();
    void Delivering();
    void FreeLoadPoint();
    bool m_bWaitRoom = false;
};

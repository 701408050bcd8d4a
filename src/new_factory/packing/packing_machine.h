#pragma once
// The packing building's animated line. Each drop of the cheese porter pays the building once and starts
// one cut, which puts m_iOnceCheese pieces (CheeseItem) on the conveyor paths whatever was carried; a piece
// stops before the packaging station until the packaging arm lets it in, is wrapped, rolls to the end of the
// line, and the sorting arm lifts it into the open box. A full box closes and waits as a finished box for
// the box porter. While the box store is full and a finished box waits, the conveyor and both arms pause.
//
// Each building level has its own setup of animated machines, paths and trigger zones (PackageMachineMsg).
// Nothing is saved: after a restart the machine is empty.

#include <deque>
#include <functional>
#include <vector>

#include "economy/path_cell.h"
#include "engine/anim/animation_event_receiver.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/nav/path_curve.h"
#include "framework/actor.h"
#include "framework/base_behavior.h"
#include "framework/owned_event.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace eng

class CheesePacking;
class PackingMachine;

// One conveyor piece.
class CheeseItem : public BaseBehavior {
public:
    static constexpr const char* kTag = "CheeseItem";

    // Child 0 is the cut look, child 1 the wrapped look.
    eng::Ref<eng::Transform> cheeseStatus;
    eng::Ref<eng::PathCurve> pathCreator;
    eng::EndOfPathInstruction endOfPathInstruction = eng::EndOfPathInstruction::Stop;
    float distanceTravelled = 0.0f;
    float speed = 1.5f;
    float startSpeed = 1.5f;
    bool m_bIsCanMove = false;
    bool m_bIsMachineStop = false;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<PackingMachine> machine;

    void InitValue(PackingMachine* owner) { machine = owner; }
    // On the path after `delayDistance` of travel at its speed, cut look, not moving until then.
    void InitStart(eng::PathCurve* path, float delayDistance);
    void ChangeStatus(int tag);
    void FinishProgress();
    void StopMove() { m_bIsCanMove = false; }
    void StartMove() { m_bIsCanMove = true; }
    void ResetPath(eng::PathCurve* path);
    void UpdateSpeed(float mul) { speed = startSpeed * mul; }
    // Launched and not yet back in the pool.
    bool IsInFlight() const { return m_bInFlight; }

    void Update() override;
    void FixedUpdate() override;

private:
    void PlaceOnPath();
    float m_fDelay = 0.0f;
    float m_fDelayTravelled = 0.0f;
    bool m_bWaiting = false;
    bool m_bInFlight = false;
};

// A trigger zone of the line: hands every piece that enters it to its handler.
class PackingRange : public BaseBehavior {
public:
    std::function<void(CheeseItem*)> ItemTriggerEvent;

    void OnTriggerEnter(eng::Collider* other) override;
};

// Animation-event relays on the animated machines.
class CheeseCuttingEvent : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    OwnedEvent<> StartCheeseEvent;
    void Awake() override;
};
class CheesePackageEvent : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    OwnedEvent<> PackageEvent;
    void Awake() override;
};
class IntoBoxEvent : public BaseBehavior, public eng::AnimationEventReceiver {
public:
    OwnedEvent<> PutUpCheeseEvent;
    OwnedEvent<> PutDownCheeseEvent;
    void Awake() override;
};

class PackingWorker : public Actor {
public:
    void InitValue() { StartInit(); }
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
};

struct PackingAnimators {
    eng::Ref<eng::Animator> cuttingMachine;
    eng::Ref<eng::Animator> packageMachine;
    eng::Ref<eng::Animator> intoboxMachine;
    eng::Ref<eng::Animator> cheeseBox;
};

struct PackingRangeMsg {
    eng::Ref<PackingRange> preparePackageRange;
    eng::Ref<PackingRange> packingRange;
    eng::Ref<PackingRange> endRange;
};

// One level's setup; its object is shown while it is in use.
class PackageMachineMsg : public BaseBehavior {
public:
    PackingAnimators packingAnimators;
    std::vector<eng::Ref<eng::PathCurve>> pathList;
    PackingRangeMsg rangeMsg;
    eng::Ref<eng::Transform> completeBoxs;
    eng::Ref<eng::Transform> endCheeseItems;
    int intoBoxValue = 2;
    eng::Ref<eng::Transform> putUpPoint;
};

class PackingMachine : public BaseBehavior {
public:
    eng::Ref<PathCell> putDownPoint;
    eng::Ref<PathCell> putUpPoint;
    // Its children are the start slots of new pieces.
    eng::Ref<eng::Transform> cheeseItems;
    // The first pooled piece; more are made from cheeseItemTemplate under its parent.
    eng::Ref<CheeseItem> cheeseItem;
    eng::Template cheeseItemTemplate;
    eng::Ref<eng::GameObject> workers;
    eng::Ref<PackingWorker> cuttingWorker;
    eng::Ref<PackingWorker> packingWorker;
    eng::Ref<PackingWorker> sortingWorker;
    std::vector<eng::Ref<PackageMachineMsg>> lstLvMsgs;
    eng::Ref<CheesePacking> room;
    eng::Ref<PackageMachineMsg> curLvMsg;
    eng::Ref<eng::Animator> cuttingAnimator;
    eng::Ref<eng::Animator> packageAnimator;
    eng::Ref<eng::Animator> intoBoxAnimator;
    eng::Ref<eng::Animator> boxAnimator;
    int intoBoxValue = 2;
    eng::Ref<eng::Transform> endCheeseItems;
    eng::Ref<eng::Transform> completeBoxs;
    eng::Ref<eng::Transform> boxCheeses;
    eng::Ref<PackingRange> preparePackageRange;
    eng::Ref<PackingRange> packingRange;
    eng::Ref<PackingRange> endRange;
    std::vector<eng::Ref<eng::PathCurve>> lstPaths;
    float m_fCurSpeed = 1.0f;
    float m_fSpeedBase = 1.0f;
    int m_iMaxStorage = 1;
    int m_iCurStorage = 0;
    int m_iInBoxCheese = 0;
    int m_iCurMiniCheese = 0;
    int m_iOnceCheese = 6;
    std::deque<eng::Ref<CheeseItem>> awaitStartItems;
    std::deque<eng::Ref<CheeseItem>> awaitPackageItems;
    std::deque<eng::Ref<CheeseItem>> packageItems;
    std::vector<eng::Ref<CheeseItem>> lstAllCheeseItems;
    bool m_bIsWorking = false;
    bool m_bIsPackageBox = false;

    // The piece the sorting arm has lifted and not yet put into the box.
    int m_iInArm = 0;
    // Since the scene started: drops, pieces cut, boxes closed and boxes the box porter took.
    long long m_lDrops = 0;
    long long m_lPiecesCut = 0;
    long long m_lBoxesClosed = 0;
    long long m_lBoxesTaken = 0;

    void InitValue(CheesePacking* cheesePacking);
    void UpdateMachineLv(int lv);
    void UpdateSpeed(float mul, bool isUpgrade);
    bool IsStopMachine() const;
    bool IsEnough(int num) const { return m_iCurStorage >= num; }
    bool IsWorking() const { return m_bIsWorking; }
    // The cheese porter's drop.
    void StartWorking();
    // The box porter's pickup of its carry.
    void PutUpBox(int count);
    // Pieces on the conveyor now (launched, not yet at the end of the line).
    int PiecesOnConveyor() const;
    // The open box's size: the children of its "Cheeses" node.
    int BoxSize() const;

    void StartCheeseItems();
    void PackageCheese();
    void PutUpCheese();
    void PutDownCheeseInBox();
    void TriggerPreparePackageArea(CheeseItem* item);
    void TriggerPackageArea(CheeseItem* item);
    void TriggerEndArea(CheeseItem* item);

    void OnEnable() override;

private:
    eng::Routine Cutting();
    eng::Routine Packaging();
    eng::Routine Sorting();
    eng::Routine PackageBox();
    CheeseItem* TakePiece();
    void UpdateShows();
    void SubscribeSetup(PackageMachineMsg* setup);
    std::vector<ListenerId> m_lstSetupListeners;
};

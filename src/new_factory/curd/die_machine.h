#pragma once
// The pressing building's die line. The arm asks it to start a pressing; a pressing pays the building at
// once and the cutter's animation cuts the curd into pieces (one per cutting event). The pieces ride the
// conveyor through the filter, wait before the press, are pressed one at a time, wrapped by the package
// machine and counted at the end of the line, which holds m_iMaxMilks of them for the goods porter; pieces
// that find the end full are counted in m_iOverflow. Trigger volumes on the conveyor tell the machine
// where a piece is; the press and package machines' animation events release it. While the building's
// shelf is full no pressing starts and every piece stands still.
//
// Nothing is saved: after a restart the machine holds no pieces.

#include <any>
#include <deque>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

class DieItem;
class DieWorker;
class FinishingDie;
class FinishingRange;

// One set of machine models for one building level.
class DieMachineList : public BaseBehavior {
public:
    eng::Ref<eng::Animator> cuttingMachine;
    eng::Ref<eng::Animator> filterMachine;
    eng::Ref<eng::Animator> pressMachine;
    eng::Ref<eng::Animator> packageMachine;
};

class DieMachine : public BaseBehavior {
public:
    eng::Ref<PathCell> putUpPoint;
    eng::Ref<eng::Animator> cuttingLumps;
    // One model per piece the end of the line holds.
    eng::Ref<eng::Transform> compressedMilks;
    // The first piece; further pieces are built by itemCopies and take its path and speed.
    eng::Ref<DieItem> itemTemplate;
    eng::Template itemCopies;
    // Shown while the building level is below 3.
    eng::Ref<eng::GameObject> workers;
    eng::Ref<DieWorker> cuttingWorker;
    eng::Ref<DieWorker> fallWorker;
    eng::Ref<DieWorker> pressWorker;
    eng::Ref<FinishingRange> fiterArea;
    eng::Ref<FinishingRange> dieArea;
    eng::Ref<FinishingRange> dieWatingArea;
    eng::Ref<FinishingRange> packageArea;
    eng::Ref<FinishingRange> endArea;
    std::vector<eng::Ref<DieMachineList>> lstLvMachines;
    eng::Ref<eng::Animator> cuttingMachine;
    eng::Ref<eng::Animator> filterMachine;
    eng::Ref<eng::Animator> pressMachine;
    eng::Ref<eng::Animator> packageMachine;
    int m_iOverflow = 0;
    int m_iMaxMilks = 4;
    int m_iCurMilks = 0;
    std::deque<eng::Ref<DieItem>> cuttingItems;
    std::deque<eng::Ref<DieItem>> pressItems;
    std::deque<eng::Ref<DieItem>> pressWaitingItems;
    std::deque<eng::Ref<DieItem>> packageItems;
    std::vector<eng::Ref<DieItem>> lstDieItems;
    eng::Ref<DieMachineList> m_cCurMachines;
    eng::Ref<FinishingDie> finishingDie;
    bool m_bIsWorking = false;
    float m_fCurSpeed = 1.0f;
    float m_fSpeedBase = 1.0f;
    float m_fFilterMachineTimer = 0.0f;
    float m_fFilterMachineDuration = 3.0f;
    float m_fPackageMachineTimer = 0.0f;
    float m_fPackageMachineDuration = 5.0f;

    // Since the scene started: pressings begun, pieces cut and pieces that reached the end of the line.
    long long m_lPressings = 0;
    long long m_lPiecesCut = 0;
    long long m_lPiecesEnded = 0;

    void InitValue(FinishingDie* die);
    void UpdateMachineLv(int lv);
    void UpdateSpeed(float mul, bool isUpgrade);
    bool TryStartDiePressing();
    void ReduceMilkLump(const std::any& value);
    bool IsEnough(int num) const { return m_iCurMilks >= num; }
    bool IsStopMachine() const;
    // For animation events; nothing in the line calls them.
    void StartFilterMachine();
    void StartPackageMachine();
    // Pieces cut and not yet at the end of the line.
    int PiecesOnConveyor() const;
    // The index of the level set for building level `lv`; -1 without sets.
    static int LevelSetIndex(int lv, int sets);

    // The cutter's event: one piece cut.
    void CuttingMiklLump();
    // The press's and the package machine's events: the front piece is done there.
    void PressMilkFrag();
    void PackageLumps();
    // A piece entering a trigger volume of the conveyor.
    void TriggerFilterArea(DieItem* item);
    void TriggerDieWaitingArea(DieItem* item);
    void TriggerDieArea(DieItem* item);
    void TriggerPackageArea(DieItem* item);
    void TriggerEndArea(DieItem* item);

    void Start() override;
    void OnEnable() override;

private:
    eng::Routine ShowDiePressingMilk();
    eng::Routine OnUpdatePressMachine();
    eng::Routine OnUpdatePackageMachine();
    eng::Routine WorkFilterMachine();
    eng::Routine WorkPackageMachine();
    void UpdateMilkShow();
    void ListenTo(DieMachineList& set);

    bool m_bListening = false;
    bool m_bFilterRunning = false;
    bool m_bPackageRunning = false;
};
